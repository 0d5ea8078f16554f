#pragma once

#include <filesystem>
#include <string>

#include "platform/Files.hpp"

// The whole of `file`, or "" when it cannot be read: the test then fails on what it expected
// to find in it, which names the file better than a thrown error would.
inline std::string ReadFile(const std::filesystem::path& file) {
  tempo::Result<std::string> read = tempo::ReadFile(file);
  return read.ok() ? std::move(read).value() : std::string();
}

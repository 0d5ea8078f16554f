#pragma once

// The settings file of a data directory read back as the game reads it: unscrambled, parsed
// and turned into the record, every field present and of its type.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/persistence/Encryption.hpp"
#include "game/persistence/SaveData.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"

inline SaveData ReadSettingsFile(const std::filesystem::path& dataDir) {
  tempo::Result<std::string> read = tempo::ReadFile(dataDir / "Data");
  EXPECT_TRUE(read.ok()) << read.error();
  if (!read.ok()) return {};
  std::vector<std::uint8_t> bytes(read->begin(), read->end());
  tempo::Result<std::string> text = Encryption::DecodeBytes(bytes);
  EXPECT_TRUE(text.ok()) << text.error();
  if (!text.ok()) return {};
  const tempo::Json json = tempo::Json::parse(*text, nullptr, false);
  EXPECT_TRUE(json.is_object()) << *text;
  std::vector<std::string> problems;
  SaveData data = SaveData::FromJson(json, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  return data;
}

/*
 * Builds the format and data chunks as strings in memory, then writes them to disk behind a RIFF
 * header.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// A short mono 16-bit WAV file of silence, `frames` samples at 8000 Hz.
inline void WriteSilentWav(const std::filesystem::path& file, std::uint32_t frames) {
  // Lowest byte first, as WAV wants: le(16000, 4) gives 80 3E 00 00.
  auto le = [](std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  const std::uint32_t dataBytes = frames * 2;
  const std::string fmt =
      "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2);
  const std::string data = "data" + le(dataBytes, 4) + std::string(dataBytes, '\0');
  // An ofstream creates no missing folders; without them nothing would be written.
  std::filesystem::create_directories(file.parent_path());
  // The RIFF size leaves out the 8 bytes before "WAVE": 800 frames give 4 + 24 + 1608 = 1636.
  std::ofstream(file, std::ios::binary)
      << "RIFF" << le(static_cast<std::uint32_t>(4 + fmt.size() + data.size()), 4) << "WAVE" << fmt
      << data;
}

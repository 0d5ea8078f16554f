#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.hpp"

// The scramble of the settings file: every byte combined by XOR with a repeating 4-byte key,
// counted in bytes, so a character of several UTF-8 bytes takes several key bytes. Applying it
// twice gives back the input.
class Encryption {
 public:
  Encryption() = delete;

  // The UTF-8 bytes of the text, scrambled.
  static std::vector<std::uint8_t> EncodeText(std::string_view text);
  // Unscrambles the bytes in place (the caller's array changes), then reads them as UTF-8;
  // fails, naming the first bad byte, when they are not well-formed UTF-8.
  static tempo::Result<std::string> DecodeBytes(std::vector<std::uint8_t>& byteArray);

 private:
  static void DecodeEncode(std::span<std::uint8_t> byteArray);

  // Part of the file format: changing it makes every existing settings file unreadable.
  static constexpr std::array<std::uint8_t, 4> keys = {0x5A, 0xC3, 0x17, 0x8E};
};

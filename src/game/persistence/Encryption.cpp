/*
 * Both directions run the same XOR pass, EncodeText on a copy and DecodeBytes in the caller's
 * array.
 */
#include "game/persistence/Encryption.hpp"

#include "platform/Utf8.hpp"

std::vector<std::uint8_t> Encryption::EncodeText(std::string_view text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  DecodeEncode(bytes);
  return bytes;
}

tempo::Result<std::string> Encryption::DecodeBytes(std::vector<std::uint8_t>& byteArray) {
  DecodeEncode(byteArray);
  std::string text(byteArray.begin(), byteArray.end());
  if (const std::optional<std::size_t> bad = tempo::FindInvalidUtf8(text))
    return tempo::Failure{"not UTF-8 at byte " + std::to_string(*bad)};
  return text;
}

void Encryption::DecodeEncode(std::span<std::uint8_t> byteArray) {
  // The key restarts at keys[0] on each call, so data must be passed whole, not in chunks.
  for (std::size_t i = 0; i < byteArray.size(); ++i) byteArray[i] ^= keys[i % keys.size()];
}

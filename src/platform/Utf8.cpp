#include "platform/Utf8.hpp"

#include <algorithm>
#include <cstdint>

namespace tempo {

namespace {

struct SequenceRule {
  std::size_t length;  // 0: the byte cannot start a sequence
  std::uint8_t secondMin;
  std::uint8_t secondMax;
};

// The second byte's range is what rules out overlong forms (E0, F0), surrogates (ED) and code
// points above U+10FFFF (F4), after Unicode's table of well-formed byte sequences.
SequenceRule RuleFor(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

bool IsContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

bool IsWellFormedAt(std::string_view bytes, std::size_t at, const SequenceRule& rule) {
  if (rule.length == 0 || bytes.size() - at < rule.length) return false;
  const auto second = static_cast<std::uint8_t>(bytes[at + 1]);
  if (second < rule.secondMin || second > rule.secondMax) return false;
  for (std::size_t k = 2; k < rule.length; ++k) {
    if (!IsContinuation(static_cast<std::uint8_t>(bytes[at + k]))) return false;
  }
  return true;
}

// How many bytes at the start of an ill-formed sequence one replacement character stands for:
// the lead and the continuation bytes that still fitted the rule before it broke.
std::size_t IllFormedLength(std::string_view bytes) {
  const SequenceRule rule = RuleFor(static_cast<std::uint8_t>(bytes[0]));
  if (rule.length == 0 || bytes.size() < 2) return 1;
  const auto second = static_cast<std::uint8_t>(bytes[1]);
  if (second < rule.secondMin || second > rule.secondMax) return 1;
  std::size_t length = 2;
  while (length < rule.length && length < bytes.size() &&
         IsContinuation(static_cast<std::uint8_t>(bytes[length])))
    ++length;
  return length;
}

}  // namespace

std::optional<std::size_t> FindInvalidUtf8(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<std::uint8_t>(bytes[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    const SequenceRule rule = RuleFor(lead);
    if (!IsWellFormedAt(bytes, at, rule)) return at;
    at += rule.length;
  }
  return std::nullopt;
}

bool IsValidUtf8(std::string_view bytes) {
  return !FindInvalidUtf8(bytes).has_value();
}

std::size_t CountCharacters(std::string_view bytes) {
  return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char byte) {
    return !IsContinuation(static_cast<std::uint8_t>(byte));
  }));
}

std::string ReplaceInvalidUtf8(std::string_view bytes) {
  std::string valid;
  valid.reserve(bytes.size());
  while (true) {
    const std::optional<std::size_t> bad = FindInvalidUtf8(bytes);
    if (!bad) break;
    valid.append(bytes.substr(0, *bad));
    valid.append("\xEF\xBF\xBD");
    bytes.remove_prefix(*bad + IllFormedLength(bytes.substr(*bad)));
  }
  valid.append(bytes);
  return valid;
}

}  // namespace tempo

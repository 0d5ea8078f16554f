#include "platform/NumberParsing.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace tempo {

namespace {

// .NET's white space for number parsing: tab to carriage return, and the space.
bool IsNumberWhite(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view TrimNumberText(std::string_view text) {
  // .NET ignores NUL characters at the very end, after any trailing white space.
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  while (!text.empty() && IsNumberWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsNumberWhite(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != word[i]) return false;
  }
  return true;
}

// The invariant culture's "Infinity", "-Infinity" and "NaN", also with a '+' sign.
std::optional<float> ParseSpecialValue(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (EqualsIgnoringCase(text, "infinity"))
    return negative ? -std::numeric_limits<float>::infinity()
                    : std::numeric_limits<float>::infinity();
  if (EqualsIgnoringCase(text, "nan")) return std::numeric_limits<float>::quiet_NaN();
  return std::nullopt;
}

// The number rewritten without group separators, for std::from_chars, and the decimal order of
// its first significant digit, which tells overflow from underflow when from_chars gives up.
struct PlainNumber {
  std::string text;
  long order = 0;
  bool negative = false;
};

// Digits of the integer part may carry ',' group separators after the first digit.
std::optional<PlainNumber> ToPlainNumber(std::string_view in) {
  PlainNumber number;
  std::size_t at = 0;
  if (at < in.size() && (in[at] == '+' || in[at] == '-')) number.negative = in[at++] == '-';
  if (number.negative) number.text += '-';
  long integerDigits = 0;
  long leadingZeros = 0;  // zeros before the first significant digit, either side of the point
  bool significant = false;
  auto takeDigit = [&](char c) {
    number.text += c;
    if (c != '0') significant = true;
    if (!significant) ++leadingZeros;
  };
  for (; at < in.size(); ++at) {
    if (IsDigit(in[at])) {
      takeDigit(in[at]);
      ++integerDigits;
    } else if (in[at] != ',' || integerDigits == 0) {
      break;
    }
  }
  long fractionDigits = 0;
  if (at < in.size() && in[at] == '.') {
    number.text += '.';
    for (++at; at < in.size() && IsDigit(in[at]); ++at, ++fractionDigits) takeDigit(in[at]);
  }
  if (integerDigits + fractionDigits == 0) return std::nullopt;
  long exponent = 0;
  if (at < in.size() && (in[at] == 'e' || in[at] == 'E')) {
    std::size_t digitsAt = at + 1;
    const bool negativeExponent = digitsAt < in.size() && in[digitsAt] == '-';
    if (digitsAt < in.size() && (in[digitsAt] == '+' || in[digitsAt] == '-')) ++digitsAt;
    // An 'e' without digits is not an exponent; what follows then fails the number.
    if (digitsAt < in.size() && IsDigit(in[digitsAt])) {
      number.text += in.substr(at, digitsAt - at);
      for (at = digitsAt; at < in.size() && IsDigit(in[at]); ++at) {
        number.text += in[at];
        exponent = std::min(exponent * 10 + (in[at] - '0'), 1'000'000L);
      }
      if (negativeExponent) exponent = -exponent;
    }
  }
  if (at != in.size()) return std::nullopt;
  number.order = integerDigits - leadingZeros - 1 + exponent;
  return number;
}

}  // namespace

std::optional<float> ParseFloatInvariant(std::string_view text) {
  text = TrimNumberText(text);
  if (auto special = ParseSpecialValue(text)) return special;
  std::optional<PlainNumber> number = ToPlainNumber(text);
  if (!number) return std::nullopt;
  float value = 0;
  const char* begin = number->text.data();
  const char* end = begin + number->text.size();
  const auto [ptr, error] = std::from_chars(begin, end, value);
  if (ptr != end) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    const float magnitude = number->order >= 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    return number->negative ? -magnitude : magnitude;
  }
  if (error != std::errc()) return std::nullopt;
  return value;
}

}  // namespace tempo

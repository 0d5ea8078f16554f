#include "platform/Utf8.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(Utf8, WellFormedAndIllFormedSequences) {
  const std::vector<std::string> valid{
      "",
      "plain ASCII {\"a\":1}",
      "\xC3\xA9",                              // é
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",  // 日本語
      "\xF0\x9D\x84\x9E",                      // U+1D11E, four bytes
      "\xF4\x8F\xBF\xBF",                      // U+10FFFF, the last code point
      "\xED\x9F\xBF",                          // U+D7FF, just below the surrogates
      "\xEE\x80\x80",                          // U+E000, just above them
      "\xEF\xBB\xBF{}",                        // a byte-order mark is a character like any other
      std::string("a\0b", 3),
  };
  for (const std::string& text : valid) {
    EXPECT_TRUE(tempo::IsValidUtf8(text)) << testing::PrintToString(text);
    EXPECT_EQ(tempo::FindInvalidUtf8(text), std::nullopt) << testing::PrintToString(text);
  }

  struct Case {
    std::string text;
    std::size_t badAt;
  };
  const std::vector<Case> invalid{
      {"\x80", 0},            // a continuation byte with no lead
      {"ok\xC3\xA9\x80", 4},  // a stray one after a good character
      {"a\xC3", 1},           // cut off at the end
      {"ab\xE6\x97", 2},      // cut off after two of three bytes
      {"\xE6\x97"
       "A",
       0},                      // a lead followed by a non-continuation
      {"\xC0\xAF", 0},          // overlong '/'
      {"\xC1\xBF", 0},          // overlong, two bytes
      {"\xE0\x80\xAF", 0},      // overlong, three bytes
      {"\xF0\x80\x80\xAF", 0},  // overlong, four bytes
      {"\xED\xA0\x80", 0},      // U+D800, a surrogate half
      {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
      {"\xF5\x80\x80\x80", 0},  // a lead byte that cannot occur
      {"x\xFF", 1},
      {"\xFE", 0},
  };
  for (const Case& c : invalid) {
    EXPECT_FALSE(tempo::IsValidUtf8(c.text)) << testing::PrintToString(c.text);
    EXPECT_EQ(tempo::FindInvalidUtf8(c.text), c.badAt) << testing::PrintToString(c.text);
  }
}

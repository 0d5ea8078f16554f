// Where a paragraph breaks into lines, with every character 10 pixels wide (a wide one 20), and
// that a long label is laid out in one pass: each character measured once.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "backends/sdl/TextWrap.hpp"

namespace {

int Width(char32_t c) {
  return c >= 0x3000 ? 20 : 10;
}

std::vector<std::string> Lines(std::string_view text, int wrapWidth) {
  std::vector<std::string> lines;
  for (const tempo::TextLine& line : tempo::WrapLines(text, wrapWidth, Width))
    lines.emplace_back(text.substr(line.begin, line.length));
  return lines;
}

using L = std::vector<std::string>;

TEST(TextWrap, LinesBreakAtBlanksWithinWordsTooWideAndAtLineBreaks) {
  const struct {
    const char* text;
    int width;
    L lines;
  } cases[] = {
      {"aaa bbb ccc", 75, L{"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 70, L{"aaa bbb", "ccc"}},  // exactly as wide as the line
      {"aaa bbb ccc", 69, L{"aaa", "bbb", "ccc"}},
      {"aaa   bbb", 50, L{"aaa", "bbb"}},       // the whole run of blanks goes at the break
      {"aaa bbb   ", 70, L{"aaa bbb   "}},      // blanks at the end never break
      {"abcdefgh", 30, L{"abc", "def", "gh"}},  // a word wider than the line
      {"ab abcdefgh", 30, L{"ab", "abc", "def", "gh"}},
      {"日本語の文", 45, L{"日本", "語の", "文"}},  // no blanks: between any two characters
      {"a\nb\r\nc\rd", 100, L{"a", "b", "c", "d"}},
      {"a\n\nb\n", 100, L{"a", "", "b", ""}},
      {"aaa bbb\nccc", 0, L{"aaa bbb", "ccc"}},  // 0: at line breaks only
      {"wide", 5, L{"w", "i", "d", "e"}},        // one character per line at least
      {"  aaaa", 30, L{"  a", "aaa"}},           // leading blanks are no break
      {"", 50, L{""}},
      {"a\xFF\xFE"
       "b",
       40,
       L{"a\xFF",
         "\xFE"
         "b"}},  // a stray byte is one character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.width));
    EXPECT_EQ(Lines(c.text, c.width), c.lines);
  }
}

TEST(TextWrap, ALongLabelIsMeasuredOneCharacterAtATime) {
  std::string text;
  for (int word = 0; word < 20000; ++word) text += word % 7 == 0 ? "日本語 " : "tempo ";
  int measured = 0;
  const std::vector<tempo::TextLine> lines = tempo::WrapLines(text, 400, [&](char32_t c) {
    ++measured;
    return Width(c);
  });
  std::size_t characters = 0;
  for (unsigned char byte : text) characters += (byte & 0xC0) != 0x80;
  EXPECT_EQ(static_cast<std::size_t>(measured), characters);
  // Every line fits, and together they hold the whole text but the blanks at the breaks.
  std::size_t kept = 0;
  for (const tempo::TextLine& line : lines) {
    int width = 0;
    for (std::size_t at = line.begin; at < line.begin + line.length;) {
      const auto lead = static_cast<unsigned char>(text[at]);
      width += lead >= 0xE0 ? 20 : 10;
      at += lead >= 0xE0 ? 3 : 1;
    }
    EXPECT_LE(width, 400);
    kept += line.length;
  }
  EXPECT_EQ(kept + lines.size() - 1, text.size());
}

}  // namespace

/*
 * Checks tempo::ParseFloatInvariant from both sides: one table of texts with the exact float each
 * must give, and one of texts that must give nullopt. NaN and negative zero are tested apart from
 * the first table because equality cannot tell them properly.
 */
#include "platform/NumberParsing.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(ParseFloatInvariant, ReadsNumbersAsInvariantFloatParse) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::string text;
    float value;
  };
  // Commas are simply dropped once a digit has come, so "1,,2" is 12 and "1," is 1. A number out
  // of range is still a number: 1e39 is above the largest float, about 3.4e38, and gives infinity,
  // while 1e-50 gives zero.
  const std::vector<Case> numbers{
      {"0", 0.0f},
      {"1.5", 1.5f},
      {"0.8", 0.8f},
      {"  -2.25\t\r\n", -2.25f},
      {"+3", 3.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"007", 7.0f},
      {"1e3", 1000.0f},
      {"1E-2", 0.01f},
      {"2.5e+1", 25.0f},
      {"1.e2", 100.0f},
      {"1,234.5", 1234.5f},  // group separators in the integer part
      {"1,,2", 12.0f},
      {"1,", 1.0f},
      {"0.1000000000000000055511151231257827", 0.1f},
      {"3.4028235e38", std::numeric_limits<float>::max()},
      {"1e39", inf},  // too large: an infinity, as .NET Core does
      {"-1e39", -inf},
      {"1e99999999999999999999", inf},
      {"1e-50", 0.0f},  // too small: zero
      {"1.4e-45", std::numeric_limits<float>::denorm_min()},
      {"Infinity", inf},
      {" -infinity ", -inf},
      {"+INFINITY", inf},
      {std::string("1 \0\0", 4), 1.0f},  // NULs at the very end are ignored
  };
  for (const Case& c : numbers) {
    const std::optional<float> parsed = tempo::ParseFloatInvariant(c.text);
    ASSERT_TRUE(parsed.has_value()) << testing::PrintToString(c.text);
    // Exact equality, not a tolerance: the result must be the very float the compiler makes of the
    // literal.
    EXPECT_EQ(*parsed, c.value) << testing::PrintToString(c.text);
  }

  // NaN is not equal even to itself, so these need isnan instead of a row in the table.
  for (const char* text : {"NaN", "nan", "-NaN", "+nan"}) {
    const std::optional<float> parsed = tempo::ParseFloatInvariant(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_TRUE(std::isnan(*parsed)) << text;
  }
  const std::optional<float> negativeZero = tempo::ParseFloatInvariant("-0");
  ASSERT_TRUE(negativeZero.has_value());
  // -0 == 0 holds, so only the sign bit shows that the minus was kept.
  EXPECT_TRUE(*negativeZero == 0.0f && std::signbit(*negativeZero));
}

TEST(ParseFloatInvariant, RefusesWhatIsNotANumber) {
  // Near misses of the accepted forms: a comma before the first digit or after the point, "Inf"
  // for "Infinity", a NUL with a space after it. The strings with a NUL are given their length, or
  // they would end at it.
  const std::vector<std::string> bad{
      "",
      "   ",
      ".",
      "-",
      "+-1",
      "--1",
      "- 1",
      "1 2",
      ",5",
      "1.5,0",
      "1.2.3",
      "1e",
      "1e+",
      "e5",
      "0x10",
      "1.5f",
      "abc",
      "Inf",
      "1_000",
      "\xD9\xA1" /* Arabic-Indic one */,
      "\xE2\x88\x9E" /* ∞ */,
      "1,5e",
      "Infinityx",
      std::string("1\0 ", 3),
      std::string("\0", 1),
  };
  for (const std::string& text : bad)
    EXPECT_EQ(tempo::ParseFloatInvariant(text), std::nullopt) << testing::PrintToString(text);
}

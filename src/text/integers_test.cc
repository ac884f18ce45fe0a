/*
 * Checks integer reading and writing against tables of literal results and against std::to_string.
 * Reading is tested with texts that must give a value and with texts that must give 0, which
 * StrToLong alone cannot tell from a real zero. Writing is tested at the limits of 32 bits, around
 * each power of ten and with padding.
 */
#include "text/integers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(StrToLong, ValidTexts) {
  struct Case {
    std::string text;
    std::int32_t want;
  } cases[] = {
      {"$1F", 31},
      {"$1f", 31},
      {"-7", -7},
      {"+5", 5},
      {" 42", 42},
      {"   007", 7},
      {"0", 0},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", 2147483647},
      {"-$80000000", INT32_MIN},
      {"-$a", -10},
      {"000000000000000000000000000000000012", 12},
      {"7", 7},
      {"123456789", 123456789},
      {"999999999", 999999999},
      {"1234567890", 1234567890},
      {"0000000001", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, StrToLong(c.text)) << "case " << c.text;
  }
}

// The long runs of digits pass the 64-bit range as well, so they show that the magnitude is capped
// and does not wrap into a valid value. "$FFFFFFFF" is 4294967295 and is refused, not read as -1.
TEST(StrToLong, RefusedTextsGiveZero) {
  const std::string cases[] = {
      "",
      " ",
      "-",
      "+",
      "$",
      "-$",
      "12abc",
      "1.5",
      "12 ",
      "\t12",
      "1 2",
      "- 5",
      "--5",
      "+-5",
      "$-1",
      "$G",
      "0x1F",
      "1e3",
      "2147483648",
      "-2147483649",
      "$80000000",
      "$FFFFFFFF",
      "$100000000",
      "99999999999999999999999999",
      "$FFFFFFFFFFFFFFFFFFFFFFFF",
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(0, StrToLong(text)) << "case " << text;
  }
}

TEST(LongToStr, DecimalWithoutPadding) {
  EXPECT_EQ("0", LongToStr(0));
  EXPECT_EQ("-7", LongToStr(-7));
  EXPECT_EQ("2147483647", LongToStr(INT32_MAX));
  EXPECT_EQ("-2147483648", LongToStr(INT32_MIN));
}

TEST(LongToStr, EveryNumberOfDigits) {
  // Each power of ten, one below it and their negatives, against the
  // standard library's decimal text.
  std::int64_t power = 1;
  // The power is 64 bits wide because the last step makes it 10^10; inside the loop it is at most
  // 10^9, so each v fits the 32-bit cast.
  for (int digits = 1; digits <= 10; ++digits, power *= 10) {
    for (std::int64_t v : {power, power - 1, power + 1, -power, 1 - power}) {
      const auto value = static_cast<std::int32_t>(v);
      EXPECT_EQ(std::to_string(value), LongToStr(value));
      std::string line = "x";
      AppendPadLeft(line, value, 12, '*');
      const std::string text = std::to_string(value);
      // The longest text, "-1000000000", has 11 characters, so 12 - text.size() is at least 1 and
      // cannot wrap.
      EXPECT_EQ("x" + std::string(12 - text.size(), '*') + text, line);
    }
  }
}

TEST(PadLeft, FillGoesInFrontOfEverything) {
  struct Case {
    std::int32_t value;
    int width;
    char fill;
    std::string want;
  } cases[] = {
      {7, 3, '0', "007"},   {1234, 3, '0', "1234"}, {-5, 3, '0', "0-5"},
      {-5, 2, '0', "-5"},   {0, 1, '0', "0"},       {5, 0, ' ', "5"},
      {12, 4, ' ', "  12"}, {5, -3, '0', "5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, PadLeft(c.value, c.width, c.fill))
        << "case " << c.value << "," << c.width;
  }
  EXPECT_EQ(std::string(254, '0') + "5", PadLeft(5, 255, '0'));
  // A width above 255 counts as 255, so this gives the same text as the line before.
  EXPECT_EQ(std::string(254, '0') + "5", PadLeft(5, 1000, '0'));
}

}  // namespace

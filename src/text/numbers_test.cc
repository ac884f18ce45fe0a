/*
 * Pins the number conversions to fixed inputs and literal expected results, so it checks the
 * public functions against known answers rather than against a second implementation. The parsing
 * tests come in pairs, one table of accepted texts and one of texts that must give zero, since a
 * refused text yields 0 rather than an error. The formatting tests compare whole strings, blanks,
 * signs and padding included. The constants at the top mark the edges of the Float48 range and the
 * halfway points beside them, and the StrToReal tables use them on both sides of each edge. The
 * tests share no changing state and can run in any order.
 */
#include "text/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// (2^40 - 1) * 2^87, that is forty one-bits, the widest mantissa at the highest exponent. Both
// terms and their difference fit a double exactly, so nothing is rounded here.
const double kLargest = std::ldexp(1.0, 127) - std::ldexp(1.0, 87);
// The smallest magnitude above zero, about 2.939e-39. That is why 3e-39 is read as a value below
// while 2.9e-39 gives 0.
const double kSmallest = std::ldexp(1.0, -128);
// A Float48 keeps 39 fraction bits after the leading one, so the step just above 1 is 2^-39 and
// the tie beside it lies at 2^-40.
const double kOneAndUlp = 1 + std::ldexp(1.0, -39);

// 1 + 2^-40, halfway between 1 and the next Float48.
const std::string kTieAboveOne = "1.0000000000009094947017729282379150390625";
// 2^-128 - 2^-169, halfway between 0 and the smallest Float48 at the next
// exponent down, which rounds up into the smallest Float48.
const std::string kTieBelowSmallest =
    "0.0000000000000000000000000000000000000029387358770543823875667952452325"
    "439263130881509908112053318267413470621798907377328084126848206647508732"
    "203277759253978729248046875";
// 2^127 - 2^86, halfway between the largest Float48 and 2^127.
const std::string kTieAboveLargest = "170141183460391860479231967448702910464";

// Leading blanks, one sign and a $ for hexadecimal may come before the digits, in that order. The
// run of zeros before 12 shows that the length of the text is no limit, only the value. The
// minimum is accepted in both bases although its magnitude, 2147483648, is one more than the
// largest positive value.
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

// Only blanks in front are skipped: a tab, or a blank after the sign or the digits, refuses the
// whole text, and no leading part such as the 12 of "12abc" is kept. Hexadecimal is read as a
// magnitude and not as a bit pattern, so $FFFFFFFF is too large instead of -1, and $80000000 is
// refused while -$80000000 is valid.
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
  // Zero is also the result for "0", so a caller cannot tell a refused text from a real zero by
  // the result alone.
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
  // The last round uses 10^9. The step after it makes power 10^10, which needs the 64-bit type
  // even though that value is never tested.
  for (int digits = 1; digits <= 10; ++digits, power *= 10) {
    // For power 100 this gives 100, 99, 101, -100 and -99, the places where the number of digits
    // changes.
    for (std::int64_t v : {power, power - 1, power + 1, -power, 1 - power}) {
      // Lossless, since the largest magnitude reached is 1000000001, below 2^31.
      const auto value = static_cast<std::int32_t>(v);
      EXPECT_EQ(std::to_string(value), LongToStr(value));
      std::string line = "x";
      // The "x" already in the line must survive, because the function appends. The longest text,
      // -1000000000, has 11 characters, so width 12 leaves at least one fill character and the
      // subtraction below cannot wrap.
      AppendPadLeft(line, value, 12, '*');
      const std::string text = std::to_string(value);
      EXPECT_EQ("x" + std::string(12 - text.size(), '*') + text, line);
    }
  }
}

// The sign counts towards the width and the fill goes before it, so -5 at width 3 with zeros is
// "0-5" and not "-05". A text already wider than asked is never cut, and a width of zero or less
// adds nothing.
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
  // Widths above 255 act as 255: 254 zeros and the digit, not 999 zeros.
  EXPECT_EQ(std::string(254, '0') + "5", PadLeft(5, 1000, '0'));
}

// The exponent may be hexadecimal, as in 1E$A for 10^10. The texts with hundreds of digits make
// sure that no digit is dropped: a single 1 after 300 zeros, or a 4 followed by 300 nines, lies
// beside a tie and must fall on the right side of it.
TEST(StrToReal, ValidTexts) {
  struct Case {
    std::string text;
    double want;
  } cases[] = {
      {"12.5", 12.5},
      {".5", 0.5},
      {"7.", 7},
      {"1e3", 1000},
      {"-2.50", -2.5},
      {" 42", 42},
      {"+1.25E+2", 125},
      {"2.5e-1", 0.25},
      {"1E$A", 1e10},
      {"4e-$2", 0x1.47ae147ae2p-5},
      {"000000000000000000000000000012.5", 12.5},
      {"-0", 0},
      {"0.0e99999999999", 0},
      {"65000", 65000},
      {"0.1", 0x1.999999999ap-4},
      {"12.3456", 0x1.8b0f27bb30p3},
      {"1e38", 0x1.2ced32a16ap126},
      {"1.7e38", 0x1.ff933c78cep126},
      {"3e-39", 0x1.05563c4ffep-128},
      // Ties go away from zero, on the exact decimal value.
      {kTieAboveOne, kOneAndUlp},
      {"-" + kTieAboveOne, -kOneAndUlp},
      {"1.0000000000009094947017729282379150390624999999999999999", 1},
      {kTieAboveOne + std::string(300, '0') + "1", kOneAndUlp},
      {"1.0000000000009094947017729282379150390624" + std::string(300, '9'), 1},
      {kTieBelowSmallest, kSmallest},
      {kTieBelowSmallest + std::string(100, '0') + "1", kSmallest},
      {"170141183460391860479231967448702910463.999", kLargest},
      // Digits far from the point.
      {"0." + std::string(300, '0') + "1e301", 1},
      {std::string(300, '1') + "e-299", 0x1.1c71c71c72p0},
  };
  for (const Case& c : cases) {
    const Float48 r = StrToReal(c.text);
    // Compared without a tolerance, so a result one Float48 step away fails. The hexadecimal
    // literals spell out the expected bits for values that have no short decimal form.
    EXPECT_EQ(c.want, r.value) << "case " << c.text;
    // -0.0 equals 0 in the comparison above, so the sign needs its own check: "-0" must give a
    // positive zero.
    EXPECT_FALSE(std::signbit(r.value) && c.want == 0) << "case " << c.text;
  }
}

// Too large and too small both end in 0, with no clamping to the nearest limit. The last case
// lowers the final digit of the tie from 5 to 4, which puts it just under halfway to the smallest
// value, so it becomes 0 where the tie itself is rounded up.
TEST(StrToReal, RefusedOrOutOfRangeTextsGiveZero) {
  const std::string cases[] = {
      "",
      ".",
      "-.",
      "+.e5",
      "-",
      "1,5",
      "12 ",
      "\t12",
      "1 2",
      "1.2.3",
      "e5",
      "1e",
      "1e+",
      "1e 5",
      "1e5 ",
      "1e5x",
      "1e1.5",
      "$10",
      "nan",
      "NaN",
      "inf",
      "-infinity",
      "0x1p3",
      "1d5",
      "--1",
      // Beyond the range, or too small for it.
      "1e39",
      "-1.71e38",
      kTieAboveLargest,
      "1e999999999999",
      "-1e99999999999999999999999999999999",
      "1e$FFFFFFFFFFFFFFFFFF",
      "2.9e-39",
      "1e-999999999999",
      "1e-40",
      kTieBelowSmallest.substr(0, kTieBelowSmallest.size() - 1) + "4",
  };
  for (const std::string& text : cases) {
    const Float48 r = StrToReal(text);
    EXPECT_EQ(0.0, r.value) << "case " << text;
    EXPECT_FALSE(std::signbit(r.value)) << "case " << text;
  }
}

TEST(RealToStr, FixedPointFromTheExactBinaryValue) {
  struct Case {
    double value;
    int width;
    int decimals;
    std::string want;
  } cases[] = {
      {0.125, 1, 2, "0.13"},
      {-0.125, 1, 2, "-0.13"},
      {2.5, 1, 0, "3"},
      {-2.5, 1, 0, "-3"},
      {0.25, 1, 1, "0.3"},
      {0.625, 1, 1, "0.6"},
      {0x1.8b0f27bb30p3, 1, 2, "12.35"},  // 12.3456
      {5, 3, 0, "  5"},
      {1234.5, 3, 0, "1235"},
      {-1, 5, 0, "   -1"},
      {0x1.921f9f01b8p1, 10, 3, "     3.142"},  // 3.14159
      {7, 0, 2, "7.00"},
      {0, 1, 2, "0.00"},
      {0, 0, 0, "0"},
      {65000, 1, 2, "65000.00"},
      {0x1.3ff7ced916p3, 1, 2, "10.00"},    // 9.999, carried into the units
      {-0x1.ff7ced9168p-1, 1, 2, "-1.00"},  // -0.999
      // The binary value of 1.005 lies below it, that of 0.05 above.
      {0x1.0147ae147ap0, 1, 2, "1.00"},
      {0x1.999999999ap-5, 1, 1, "0.1"},
      // A negative value that rounds to zero keeps its sign.
      {-0x1.0624dd2f1ap-10, 1, 2, "-0.00"},  // -0.001
      {-0.4, 1, 0, "-0"},
      {0x1.5555555556p-2, 1, 18, "0.333333333333484916"},
      {0x1.5555555556p-2, 1, 255, "0.333333333333484916"},
      {1, 1, -1, "1"},
      {kSmallest, 1, 18, "0.000000000000000000"},
      {std::ldexp(1.0, 100), 1, 0, "1267650600228229401496703205376"},
      {0x1.93e5939a08p99, 1, 2, "999999999999534741748122124288.00"},  // 1e30
      // 1e36 as a Float48 lies just below 10^36.
      {0x1.812f9cf792p119, 1, 0, "999999999999966543133399517472227328"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, RealToStr(Float48{c.value}, c.width, c.decimals))
        << "case " << c.value << "," << c.width << "," << c.decimals;
  }
}

// At seven decimals 2^-24 is about 0.596 units of the last place and rounds up to one, while 2^-25
// is about 0.298 and rounds to zero. A negative value that rounds to zero keeps its minus, but a
// -0.0 passed in prints without one.
TEST(RealToStr, AtTheBoundsOfReportNumbers) {
  // Report numbers of 2^-24 to below 2^39 at up to 7 decimals take a
  // quicker way than the rest; both must agree on either side.
  const double largest_below_2_39 = std::ldexp(1.0, 39) - 0.5;
  struct Case {
    double value;
    int width;
    int decimals;
    std::string want;
  } cases[] = {
      // 2^-24 = 0.000000059604644775390625, 2^-25 half of it.
      {std::ldexp(1.0, -24), 1, 7, "0.0000001"},
      {std::ldexp(1.0, -25), 1, 7, "0.0000000"},
      {-std::ldexp(1.0, -25), 1, 7, "-0.0000000"},
      {std::ldexp(1.0, -24), 1, 8, "0.00000006"},
      {largest_below_2_39, 1, 0, "549755813888"},  // ...887.5, away from 0
      {-largest_below_2_39, 1, 2, "-549755813887.50"},
      {std::ldexp(1.0, 39), 1, 2, "549755813888.00"},
      // 9 + 255/256 = 9.99609375 and 99.99609375 carry into one more digit.
      {9.99609375, 1, 2, "10.00"},
      {-99.99609375, 1, 2, "-100.00"},
      {0.99609375, 1, 2, "1.00"},
      // 1/256 = 0.00390625 rounds to zero, 1/128 = 0.0078125 does not.
      {0.00390625, 1, 2, "0.00"},
      {-0.00390625, 1, 2, "-0.00"},
      {0.0078125, 1, 2, "0.01"},
      {-0.0078125, 1, 2, "-0.01"},
      {-0.0, 1, 2, "0.00"},  // a -0 set by hand
      {1234567.125, 1, 7, "1234567.1250000"},
      {1234567.125, 1, 8, "1234567.12500000"},
      {123456789.5, 1, 2, "123456789.50"},  // 12345678950 > 2^32
      {0.5, 6, 2, "  0.50"},
      {-0.5, 6, 2, " -0.50"},
      {0.5, 4, 2, "0.50"},
      {3.75, 1, 1, "3.8"},
      {3.25, 1, 1, "3.3"},
      {42, 1, 0, "42"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, RealToStr(Float48{c.value}, c.width, c.decimals))
        << "case " << c.value << "," << c.width << "," << c.decimals;
  }
}

// This form has 18 significant digits and a four-digit exponent, and a positive number gets a
// blank where the minus would stand. The text is thus 26 characters, and width 30 puts four more
// blanks in front of that one.
TEST(RealToStr, ExponentFormFrom1e36) {
  struct Case {
    double value;
    int width;
    std::string want;
  } cases[] = {
      // The Float48 after the one nearest 1e36:
      // 1000000000001175468953014146646933504.
      {0x1.812f9cf794p119, 1, " 1.00000000000117547E+0036"},
      {std::ldexp(1.0, 120), 1, " 1.32922799578491587E+0036"},
      {-std::ldexp(1.0, 120), 1, "-1.32922799578491587E+0036"},
      {std::ldexp(1.0, 120), 30, "     1.32922799578491587E+0036"},
      // 50000000000073280557486082882443149312: the 19th digit rounds up.
      {0x1.2ced32a16cp125, 1, " 5.00000000000732806E+0037"},
      {kLargest, 0, " 1.70141183460314489E+0038"},
      {-kLargest, 1, "-1.70141183460314489E+0038"},
  };
  for (const Case& c : cases) {
    // The number of decimals must make no difference in exponent form.
    for (int decimals : {0, 2, 18}) {
      EXPECT_EQ(c.want, RealToStr(Float48{c.value}, c.width, decimals))
          << "case " << c.value << "," << c.width << "," << decimals;
    }
  }
}

TEST(RealToStr, WidthStaysWithinATextsLength) {
  EXPECT_EQ(std::string(254, ' ') + "5", RealToStr(Float48{5}, 255, 0));
  EXPECT_EQ(std::string(254, ' ') + "5", RealToStr(Float48{5}, 999, 0));
}

}  // namespace

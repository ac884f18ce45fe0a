/*
 * Tests the backwards number builder by itself and then through the functions that append numbers
 * to a line. Digits are compared with an independent helper at each width of integer, and fixed
 * point is written by two routes that must agree. Padding is checked at widths around the text's
 * own length and beyond the limit.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "number_testing.h"
#include "text/numbers.h"

namespace {

using number_testing::Digits;

TEST(NumberText, DigitsOfEveryLength) {
  // Each power of ten and one below it, in each width that holds them,
  // against the plain digits.
  Uint128 power = 1;
  // 10^38 is the largest power of ten in 128 bits; the multiplication after the last round wraps,
  // but its result is not used. Powers of ten also test the zeros inside a chunk: 10^20 is written
  // as nineteen zeros and then "10".
  for (int length = 1; length <= 39; ++length, power *= 10) {
    for (const Uint128 v : {power, power - 1}) {
      NumberText wide;
      wide.PrependDigits(v);
      EXPECT_EQ(Digits(v), wide.View()) << "length " << length;
      // A value too large for the narrower type would be cut by the cast, so the narrower checks
      // are skipped for it.
      if (v > UINT64_MAX) continue;
      NumberText narrow;
      narrow.PrependDigits(static_cast<std::uint64_t>(v));
      EXPECT_EQ(Digits(v), narrow.View()) << "length " << length;
      if (v > UINT32_MAX) continue;
      NumberText narrowest;
      narrowest.PrependDigits(static_cast<std::uint32_t>(v));
      EXPECT_EQ(Digits(v), narrowest.View()) << "length " << length;
    }
  }
}

TEST(NumberText, LastDigitsAreTakenOffTheValue) {
  struct Case {
    std::uint64_t value;
    int count;
    std::string want;
    std::uint64_t left;
  } cases[] = {
      {1234, 3, "234", 1}, {1234, 4, "1234", 0}, {5, 3, "005", 0},
      {1234, 0, "", 1234}, {99, 1, "9", 9},      {10, 2, "10", 0},
  };
  for (const Case& c : cases) {
    NumberText text;
    std::uint64_t v = c.value;
    // Changes v, which is why the case's value is copied first and the remainder compared
    // afterwards.
    text.PrependLastDigits(v, c.count);
    EXPECT_EQ(c.want, text.View()) << "case " << c.value << "," << c.count;
    EXPECT_EQ(c.left, v) << "case " << c.value << "," << c.count;
  }
}

TEST(NumberText, FixedPoint) {
  struct Case {
    std::uint64_t scaled;
    int places;
    std::string want;
  } cases[] = {
      {1234, 2, "12.34"}, {5, 2, "0.05"},
      {7, 0, "7"},        {0, 3, "0.000"},
      {1000, 3, "1.000"}, {123456789012345, 7, "12345678.9012345"},
  };
  for (const Case& c : cases) {
    NumberText scaled;
    scaled.PrependScaled(c.scaled, c.places);
    EXPECT_EQ(c.want, scaled.View()) << "case " << c.scaled << "," << c.places;
    // The same as whole and fraction, of either sign.
    std::uint64_t whole = c.scaled;
    std::uint64_t fraction = 0;
    // Moves the decimals from whole to fraction, lowest first: 1234 with 2 places gives 4, then 4
    // + 30 = 34, and leaves 12.
    for (int i = 0; i < c.places; ++i, whole /= 10) {
      fraction += whole % 10 * kPowersOfTen[i];
    }
    NumberText fixed;
    fixed.PrependFixed(true, whole, fraction, c.places);
    // The sign is written whenever it is asked for, so zero with 3 places gives "-0.000".
    EXPECT_EQ("-" + c.want, fixed.View())
        << "case " << c.scaled << "," << c.places;
  }
}

TEST(NumberText, AppendedWithPaddingAndNeverCut) {
  // Widths below, at and above each length, and beyond the most of 255.
  for (int length = 1; length <= 40; ++length) {
    NumberText text;
    // Each letter goes in front of the last, so length 3 reads "cba".
    for (int i = 0; i < length; ++i)
      text.Prepend(static_cast<char>('a' + i % 26));
    const std::string body(text.View());
    ASSERT_EQ(static_cast<std::size_t>(length), body.size());
    for (int width : {0, 1, length - 1, length, length + 1, 30, 255, 300}) {
      std::string line = "P";
      text.AppendTo(line, width, '*');
      const std::size_t padding =
          static_cast<std::size_t>(std::clamp(width, 0, 255)) > body.size()
              ? std::clamp(width, 0, 255) - body.size()
              : 0;
      EXPECT_EQ("P" + std::string(padding, '*') + body, line)
          << "length " << length << " width " << width;
    }
  }
}

// Each call must keep what the line already holds, hence the "P" and the growing line.
TEST(AppendNumbers, AppendToWhatIsThere) {
  std::string line = "P";
  AppendLongToStr(line, -2147483647 - 1);
  line += ' ';
  AppendPadLeft(line, 42, 5, '0');
  line += ' ';
  // " 12.50" is padded to 6 characters, so two spaces stand before 12.50: the separator and the
  // fill.
  AppendRealToStr(line, Float48{12.5}, 6, 2);
  line += ' ';
  // With no decimals, -0.5 is expected to round away from zero, to -1.
  AppendRealToStr(line, Float48{-0.5}, 0, 0);
  EXPECT_EQ("P-2147483648 00042  12.50 -1", line);
}

}  // namespace

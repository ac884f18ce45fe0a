#include "text/real_parse_exact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "number_testing.h"
#include "text/real_parse.h"
#include "text/real_parse_fast.h"

// The exact way on its own, at the texts that the quick way leaves to it:
// more than 15 digits, exponents, leading spaces and texts that are no
// number; ties written out in full, and both ends of the range.

namespace {

using namespace number_testing;

TEST(ExactStrToReal, TextsThatOnlyTheExactWayReads) {
  struct Case {
    std::string text;
    double want;
  } cases[] = {
      // Ties go away from zero, also where that carries into the exponent:
      // 1 - 2^-41 lies halfway between 1 - 2^-40 and 1.
      {kTieAboveOne, kOneAndUlp},
      {"-" + kTieAboveOne, -kOneAndUlp},
      {"1.0000000000009094947017729282379150390624999", 1},
      {"0.99999999999954525264911353588104248046875", 1},
      {"0.99999999999954525264911353588104248046874", 1 - std::ldexp(1, -40)},
      {"1.99999999999999999999999", 2},
      // Digits beyond the 200th are cut off, which crosses no midpoint.
      {kTieAboveOne.substr(0, kTieAboveOne.size() - 1) + "4" +
           std::string(300, '9'),
       1},
      {kTieAboveOne + std::string(300, '0') + "1", kOneAndUlp},
      // Long divisions and long products.
      {"12345678901234567890123", 0x1.4ea15b273cp73},
      {"123456789012345678901234567890e-20", 0x1.26580b487ep30},
      {"0.00000000000000000000000000001", 0x1.95a5efea6cp-97},
      {"1" + std::string(29, '0') + "1", 0x1.93e5939a08p99},
      {"1" + std::string(38, '0'), 0x1.2ced32a16ap126},
      {"1e-30", 0x1.4484bfeebcp-100},
      // The ends of the range.
      {"170141183460391860479231967448702910463.999", kLargest},
      {"-170141183460391860479231967448702910463.999", -kLargest},
      {kTieBelowSmallest, kSmallest},
      {kTieBelowSmallest + std::string(100, '0') + "1", kSmallest},
      {"3e-39", 0x1.05563c4ffep-128},
  };
  for (const Case& c : cases) {
    Float48 quick;
    EXPECT_FALSE(TryStrToRealByDouble(c.text, &quick)) << "case " << c.text;
    EXPECT_EQ(c.want, ExactStrToReal(c.text).value) << "case " << c.text;
    EXPECT_EQ(c.want, StrToReal(c.text).value) << "case " << c.text;
  }
}

TEST(ExactStrToReal, BeyondTheRangeOrBelowItGivesZero) {
  const std::string cases[] = {
      kTieAboveLargest,
      "-" + kTieAboveLargest,
      "2" + std::string(38, '0'),
      "1e39",
      "1e999999999999",
      kTieBelowSmallest.substr(0, kTieBelowSmallest.size() - 1) + "4",
      "2.9e-39",
      "1e-40",
      "1e-999999999999",
  };
  for (const std::string& text : cases) {
    const Float48 r = ExactStrToReal(text);
    EXPECT_EQ(0.0, r.value) << "case " << text;
    EXPECT_FALSE(std::signbit(r.value)) << "case " << text;
  }
}

TEST(ExactStrToReal, ReadsWhatStrToRealReads) {
  struct Case {
    std::string text;
    double want;
  } cases[] = {
      {"12.5", 12.5},     {".5", 0.5},
      {"7.", 7},          {"1e3", 1000},
      {"-2.50", -2.5},    {" 42", 42},
      {"+1.25E+2", 125},  {"1E$A", 1e10},
      {"-0", 0},          {"1,5", 0},
      {"12 ", 0},         {".", 0},
      {"1e", 0},          {"1e5x", 0},
      {"\t12", 0},        {"--1", 0},
      {"  -12.5", -12.5}, {"3125e-4", 0.3125},
      {"-", 0},           {"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, ExactStrToReal(c.text).value) << "case " << c.text;
    EXPECT_EQ(c.want, StrToReal(c.text).value) << "case " << c.text;
  }
}

}  // namespace

/*
 * Checks StrToReal through its public entry alone, so either the quick or the exact way may answer
 * a text. One table pairs texts with the value each must give; the other lists texts that must
 * give 0.
 */
#include "text/real_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "number_testing.h"

namespace {

using namespace number_testing;

TEST(StrToReal, ValidTexts) {
  struct Case {
    std::string text;
    // Already rounded to Float48 and compared without tolerance. With 39 fraction bits a tenth hex
    // digit is even: 0.1 is 0x1.9999999999...p-4, so its last kept digit goes up from 9 to a.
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
    EXPECT_EQ(c.want, r.value) << "case " << c.text;
    // -0.0 equals 0.0 in the comparison above, so the sign is checked apart: "-0" must give plain
    // 0.
    EXPECT_FALSE(std::signbit(r.value) && c.want == 0) << "case " << c.text;
  }
}

// The lower limit is sharp: 2.9e-39 lies under 2^-128, about 2.94e-39, and gives 0, while 3e-39 is
// still a value.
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
    // A minus sign must not survive as -0.0, as for "-1.71e38".
    EXPECT_FALSE(std::signbit(r.value)) << "case " << text;
  }
}

}  // namespace

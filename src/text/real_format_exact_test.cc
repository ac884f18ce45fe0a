#include "text/real_format_exact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "text/real_format.h"
#include "text/real_format_fast.h"

// The exact way on its own, at the values that the quick way leaves to it
// (magnitudes of 2^39 and more or below 2^-24, more than 7 decimals,
// doubles that are no Float48) and at the carries and rounding boundaries
// of fixed point.

namespace {

struct Case {
  double value;
  int width;
  int decimals;
  std::string want;
};

std::string Exactly(double value, int width, int decimals) {
  std::string out = "x";
  ExactAppendRealToStr(out, Float48{value}, width, decimals);
  return out.substr(1);
}

// Whether AppendRealToStr itself leaves the value to the exact way: the
// quick way declines it.
bool QuickWayDeclines(double value, int decimals) {
  std::string out;
  return !TryAppendFixedQuickly(out, Float48{value}, 1, decimals);
}

TEST(ExactRealToStr, ValuesThatOnlyTheExactWayWrites) {
  const Case cases[] = {
      {std::ldexp(1.0, 39), 1, 2, "549755813888.00"},
      {-0x1.8p+62, 1, 1, "-6917529027641081856.0"},
      {std::ldexp(1.0, 64), 1, 2, "18446744073709551616.00"},
      {-std::ldexp(1.0, 64), 1, 0, "-18446744073709551616"},
      {0x1.fffffffffep+64, 25, 1, "   36893488147385548800.0"},
      {std::ldexp(1.0, 100), 1, 0, "1267650600228229401496703205376"},
      {0.125, 1, 9, "0.125000000"},
      {0x1.5555555556p-2, 1, 8, "0.33333333"},
      // 2^-25 = 0.0000000298023223876953125.
      {std::ldexp(1.0, -25), 1, 7, "0.0000000"},
      {std::ldexp(1.0, -25), 1, 8, "0.00000003"},
      {-std::ldexp(1.0, -25), 1, 8, "-0.00000003"},
      {std::ldexp(1.0, -25), 1, 18, "0.000000029802322388"},
      // 2^-60 = 0.00000000000000000086...: the last decimal rounds up;
      // 2^-61 half of it rounds to zero, as does 2^-101 and all below.
      {std::ldexp(1.0, -60), 1, 18, "0.000000000000000001"},
      {std::ldexp(1.0, -61), 1, 18, "0.000000000000000000"},
      {0x1.8p-61, 1, 18, "0.000000000000000001"},  // 0.00000000000000000065
      {-std::ldexp(1.0, -101), 1, 18, "-0.000000000000000000"},
      {std::ldexp(1.0, -128), 1, 18, "0.000000000000000000"},
      {0x1.ca213d3730p-29, 1, 18, "0.000000003333333300"},  // 3.3333333e-9
      // The exponent form: the 19th digit of 4329624216319999998478694...
      // rounds up through the nines before it.
      {0x1.a0ed7a3a7ap+121, 1, 2, " 4.32962421632000000E+0036"},
      {-0x1.a0ed7a3a7ap+121, 30, 0, "    -4.32962421632000000E+0036"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(QuickWayDeclines(c.value, c.decimals)) << "case " << c.value;
    EXPECT_EQ(c.want, Exactly(c.value, c.width, c.decimals))
        << "case " << c.value << "," << c.decimals;
    EXPECT_EQ(c.want, RealToStr(Float48{c.value}, c.width, c.decimals))
        << "case " << c.value << "," << c.decimals;
  }
}

TEST(ExactRealToStr, CarriesIntoTheWholePart) {
  const Case cases[] = {
      // 0.9999999999, 0.9999 and the Float48 after the one nearest 9.995.
      {0x1.ffffffff24p-1, 1, 2, "1.00"},
      {0x1.ffffffff24p-1, 1, 8, "1.00000000"},
      {0x1.ffffffff24p-1, 1, 18, "0.999999999899955583"},
      {-0x1.fff2e48e8ap-1, 1, 3, "-1.000"},
      {-0x1.fff2e48e8ap-1, 1, 0, "-1"},
      {0x1.3fd70a3d72p+3, 1, 2, "10.00"},
      {0x1.3fd70a3d70p+3, 1, 2, "9.99"},
      // Halves of the last decimal go away from zero.
      {0.125, 1, 2, "0.13"},
      {-0.125, 1, 2, "-0.13"},
      {2.5, 1, 0, "3"},
      {0.375, 1, 2, "0.38"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, Exactly(c.value, c.width, c.decimals))
        << "case " << c.value << "," << c.decimals;
  }
}

TEST(ExactRealToStr, DoublesThatAreNoFloat48AreRoundedFirst) {
  // One bit more than 0.9999999999 has: rounded to it, then carried.
  const double more_bits = 0x1.ffffffff24001p-1;
  EXPECT_TRUE(QuickWayDeclines(more_bits, 2));
  EXPECT_EQ("1.00", Exactly(more_bits, 1, 2));
  EXPECT_EQ("1.00", RealToStr(Float48{more_bits}, 1, 2));
  EXPECT_EQ("0.999999999899955583", Exactly(more_bits, 1, 18));
  EXPECT_EQ("0.00", Exactly(-0.0, 1, 2));
  EXPECT_EQ("0", Exactly(std::ldexp(1.0, -200), 1, 0));
}

TEST(ExactRealToStr, DecimalsOutsideTheirRange) {
  EXPECT_EQ("0.333333333333484916", Exactly(0x1.5555555556p-2, 1, 19));
  EXPECT_EQ("0.333333333333484916", Exactly(0x1.5555555556p-2, 1, 255));
  EXPECT_EQ("3", Exactly(2.5, 1, -1));
  EXPECT_EQ(std::string(254, ' ') + "5", Exactly(5, 999, 0));
}

}  // namespace

#include "text/real_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "number_testing.h"

namespace {

using namespace number_testing;

// RealToStr(value, width, decimals) gives want.
struct FixedCase {
  double value;
  int width;
  int decimals;
  std::string want;
};

TEST(RealToStr, FixedPointFromTheExactBinaryValue) {
  const FixedCase cases[] = {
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
  for (const FixedCase& c : cases) {
    EXPECT_EQ(c.want, RealToStr(Float48{c.value}, c.width, c.decimals))
        << "case " << c.value << "," << c.width << "," << c.decimals;
  }
}

TEST(RealToStr, AtTheBoundsOfReportNumbers) {
  // Report numbers of 2^-24 to below 2^39 at up to 7 decimals take a
  // quicker way than the rest; both must agree on either side.
  const double largest_below_2_39 = std::ldexp(1.0, 39) - 0.5;
  const FixedCase cases[] = {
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
  for (const FixedCase& c : cases) {
    EXPECT_EQ(c.want, RealToStr(Float48{c.value}, c.width, c.decimals))
        << "case " << c.value << "," << c.width << "," << c.decimals;
  }
}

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

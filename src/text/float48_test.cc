#include "text/float48.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

#include "base/fail.h"
#include "number_testing.h"
#include "stop_testing.h"

namespace {

using Bytes = std::array<std::uint8_t, kFloat48Size>;
using number_testing::Float48FromParts;

Bytes Encoded(double v) {
  Bytes b;
  EncodeFloat48(Float48{v}, b.data());
  return b;
}

// The largest magnitude: exponent byte 255, every fraction bit set.
const double kLargest = std::ldexp(1.0, 127) - std::ldexp(1.0, 87);
// The smallest nonzero magnitude: exponent byte 1, fraction 0.
const double kSmallest = std::ldexp(1.0, -128);

TEST(Float48, EncodesToTheFileBytes) {
  struct Case {
    double value;
    //     exp   f7..0 f15..8 f23..16 f31..24 sign|f38..32
    Bytes bytes;
  } cases[] = {
      {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-1.5, {0x81, 0x00, 0x00, 0x00, 0x00, 0xC0}},
      {65000.0, {0x90, 0x00, 0x00, 0x00, 0xE8, 0x7D}},
      {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {200.0, {0x88, 0x00, 0x00, 0x00, 0x00, 0x48}},
      {1.0 + std::ldexp(1.0, -39), {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {kSmallest, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {kLargest, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {-kLargest, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.bytes, Encoded(c.value)) << "case " << c.value;
    const Float48 back = DecodeFloat48(c.bytes.data());
    EXPECT_EQ(c.value, back.value) << "case " << c.value;
  }
}

TEST(Float48, NegativeZeroIsWrittenAndReadAsPlusZero) {
  EXPECT_EQ((Bytes{}), Encoded(-0.0));
  Float48 z;
  ASSERT_TRUE(TryToFloat48(-0.0L, &z));
  EXPECT_FALSE(std::signbit(z.value));
}

TEST(Float48, ExponentByteZeroReadsAsZeroWhateverFollows) {
  const Bytes cases[] = {
      {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
      {0x00, 0x12, 0x34, 0x56, 0x78, 0x80},
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
  };
  for (const Bytes& b : cases) {
    const Float48 v = DecodeFloat48(b.data());
    EXPECT_EQ(0.0, v.value) << "case " << int{b[1]};
    EXPECT_FALSE(std::signbit(v.value)) << "case " << int{b[1]};
  }
}

TEST(Float48, EveryByteRoundTrips) {
  // One byte changed at a time from a pattern with every field busy.
  const Bytes base = {0x9A, 0x5A, 0xA5, 0x3C, 0xC3, 0xD2};
  for (int i = 0; i < kFloat48Size; ++i) {
    for (int value : {0x01, 0x80, 0xFF}) {
      Bytes b = base;
      b[i] = static_cast<std::uint8_t>(value);
      EXPECT_EQ(b, Encoded(DecodeFloat48(b.data()).value))
          << "byte " << i << " = " << value;
    }
  }
}

TEST(Float48, RoundsToNearestWithTiesAwayFromZero) {
  const long double ulp = std::ldexp(1.0L, -39);  // at 1.0
  struct Case {
    long double input;
    double want;
  } cases[] = {
      {1 + ulp / 2, 1 + std::ldexp(1.0, -39)},        // tie: away
      {-(1 + ulp / 2), -(1 + std::ldexp(1.0, -39))},  // tie: away
      {1 + 5 * ulp / 2, 1 + 3 * std::ldexp(1.0, -39)},
      {1 + ulp / 2 - ulp / 1024, 1.0},
      {1 + ulp / 2 + ulp / 1024, 1 + std::ldexp(1.0, -39)},
      {2 - ulp / 4, 2.0},             // rounding up carries into the exponent
      {0.1L, 0x1.999999999ap-4},      // ...1001|1001: up
      {1.0L / 3, 0x1.5555555556p-2},  // ...0101|0101: up
      {-2.0L / 3, -0x1.5555555556p-1},
  };
  for (const Case& c : cases) {
    Float48 r;
    ASSERT_TRUE(TryToFloat48(c.input, &r)) << "case " << c.input;
    EXPECT_EQ(c.want, r.value) << "case " << c.input;
    EXPECT_EQ(c.want, ToFloat48(c.input).value) << "case " << c.input;
  }
}

TEST(Float48, TheSmallestValueAndBelow) {
  const long double smallest = std::ldexp(1.0L, -128);
  struct Case {
    long double input;
    double want;
  } cases[] = {
      {smallest, kSmallest},
      {-smallest, -kSmallest},
      {smallest * (1 - std::ldexp(1.0L, -41)), kSmallest},  // rounds up
      {smallest * (1 - std::ldexp(1.0L, -40)), 0.0},
      {smallest / 2, 0.0},
      {-smallest / 2, 0.0},
      {std::ldexp(1.0L, -5000), 0.0},
  };
  for (const Case& c : cases) {
    Float48 r{123.0};
    ASSERT_TRUE(TryToFloat48(c.input, &r)) << "case " << c.input;
    EXPECT_EQ(c.want, r.value) << "case " << c.input;
    EXPECT_FALSE(c.want == 0 && std::signbit(r.value)) << "case " << c.input;
  }
}

TEST(Float48, MagnitudesFrom2To127AreRefused) {
  const long double top = std::ldexp(1.0L, 127);
  const long double top_ulp = std::ldexp(1.0L, 87);
  const long double accepted[] = {
      top - top_ulp, -(top - top_ulp),
      top - top_ulp / 2 - top_ulp / 1024,  // rounds down to the largest
  };
  for (long double v : accepted) {
    Float48 r;
    EXPECT_TRUE(TryToFloat48(v, &r)) << "case " << v;
    EXPECT_EQ(kLargest, std::fabs(r.value)) << "case " << v;
  }
  const long double refused[] = {
      top,
      -top,
      top - top_ulp / 2,  // a tie that rounds up to 2^127
      std::ldexp(1.0L, 200),
      INFINITY,
      -INFINITY,
      NAN,
  };
  for (long double v : refused) {
    Float48 r{7.0};
    EXPECT_FALSE(TryToFloat48(v, &r)) << "case " << v;
    EXPECT_EQ(7.0, r.value) << "case " << v;
    const RunStop stop = StopOf([&] { ToFloat48(v); });
    EXPECT_EQ(kOverflow.status, stop.status) << "case " << v;
    EXPECT_EQ("Floating point overflow", stop.message) << "case " << v;
  }
}

// The one rounding rule, on the spare bits of a cut magnitude: below half
// a unit down, from half on up, a carry moving into the exponent.
TEST(Float48, RoundsOffSpareBits) {
  const std::uint64_t one = std::bit_cast<std::uint64_t>(1.0);
  const std::uint64_t ulp = std::uint64_t{1} << 13;
  struct Case {
    std::uint64_t cut;
    std::uint64_t want;
  } cases[] = {
      {one, one},
      {one + 1, one},
      {one + 0x0FFF, one},
      {one + 0x1000, one + ulp},  // a tie: away from zero
      {one + 0x1001, one + ulp},
      {one + 0x1FFF, one + ulp},
      {one + ulp + 0x0FFF, one + ulp},
      {one + ulp + 0x1000, one + 2 * ulp},
      // All fraction bits set: up into the next exponent, 2.0.
      {std::bit_cast<std::uint64_t>(2.0) - 1,
       std::bit_cast<std::uint64_t>(2.0)},
      {std::bit_cast<std::uint64_t>(2.0) - 0x1001,
       std::bit_cast<std::uint64_t>(2.0) - ulp},
      // A 53-bit significand rounds the same way.
      {(std::uint64_t{1} << 52) | 0x1000, (std::uint64_t{1} << 52) + ulp},
      {(std::uint64_t{1} << 53) - 1, std::uint64_t{1} << 53},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, RoundOffSpareBits(c.cut)) << "case " << std::hex << c.cut;
  }
}

// whole * 2^scale, for wholes exact and cut, at both ends of the range.
TEST(Float48, RoundsBinaryIntegers) {
  const std::uint64_t top40 = (std::uint64_t{1} << 40) - 1;
  struct Case {
    bool negative;
    std::uint64_t whole;
    int scale;
    double want;
  } cases[] = {
      {false, 0, 5, 0.0},
      {false, 1, 0, 1.0},
      {true, 3, -1, -1.5},
      {false, 65000, 0, 65000.0},
      {false, top40, -39, 2 - std::ldexp(1.0, -39)},
      // 41 bits ending in 1: halfway, or above it for a cut whole.
      {false, 2 * top40 + 1, -40, 2.0},
      {true, 2 * top40 + 1, -40, -2.0},
      {false, (std::uint64_t{1} << 40) + 1, -40, 1 + std::ldexp(1.0, -39)},
      {false, (std::uint64_t{1} << 40) + 2, -40, 1 + std::ldexp(1.0, -39)},
      {false, (std::uint64_t{1} << 40) + 3, -40, 1 + std::ldexp(1.0, -38)},
      // 64 bits, of which 24 are dropped.
      {false, ~std::uint64_t{0}, -63, 2.0},
      {false, (std::uint64_t{1} << 63) | ((std::uint64_t{1} << 23) - 1), -63,
       1.0},
      {false, (std::uint64_t{1} << 63) | (std::uint64_t{1} << 23), -63,
       1 + std::ldexp(1.0, -39)},
      // The ends: the smallest, the tie below it that rounds up into it,
      // and the largest value below that tie, whose exponent is too small.
      {false, 1, -128, kSmallest},
      {false, 2 * top40 + 1, -169, kSmallest},
      {false, top40, -168, 0.0},
      {false, 1, -129, 0.0},
      {false, 1, -5000, 0.0},
      {false, top40, 87, kLargest},
      {true, top40, 87, -kLargest},
      {false, 2 * top40, 86, kLargest},
  };
  for (const Case& c : cases) {
    Float48 r{7.0};
    ASSERT_TRUE(TryBinaryToFloat48(c.negative, c.whole, c.scale, &r))
        << "case " << c.whole << " " << c.scale;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(c.want),
              std::bit_cast<std::uint64_t>(r.value))
        << "case " << c.whole << " " << c.scale;
  }
  // 2^127 and what rounds up to it.
  for (const auto& [whole, scale] :
       {std::pair{std::uint64_t{1}, 127}, std::pair{2 * top40 + 1, 86},
        std::pair{std::uint64_t{1}, 5000}}) {
    Float48 r{7.0};
    EXPECT_FALSE(TryBinaryToFloat48(false, whole, scale, &r))
        << "case " << whole << " " << scale;
    EXPECT_EQ(7.0, r.value);
  }
}

// A value of 64 significant bits, (m * 2^24 + f) * 2^(e - 63) with
// 2^39 <= m < 2^40 and f < 2^24, is m * 2^(e - 39) when f < 2^23 and the
// next Float48 from f = 2^23 on, across every exponent and past both ends
// of the range; with f's lowest 11 bits 0 a double holds it exactly.
TEST(Float48, RoundsEveryExtendedValueToTheNearest) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 23;
  std::mt19937_64 random(48);
  int failures = 0;
  for (int i = 0; i < 1000000 && failures < 10; ++i) {
    const std::uint64_t m =
        kFloat48HiddenBit | (random() & (kFloat48HiddenBit - 1));
    std::uint64_t f = random() & (2 * kHalf - 1);
    if (i % 4 == 0) f = kHalf + random() % 3 - 1;  // half and either side
    if (i % 8 == 1) f &= ~std::uint64_t{0x7FF};
    const int e = kFloat48MinExponent - 3 + static_cast<int>(random() % 261);
    const bool negative = random() % 2 == 0;
    const long double magnitude =
        std::ldexp(static_cast<long double>(m << 24 | f), e - 63);
    const long double x = negative ? -magnitude : magnitude;

    Float48Parts want{negative, e, m + (f >= kHalf)};
    if (want.mantissa == kFloat48HiddenBit << 1) {
      want.mantissa = kFloat48HiddenBit;
      ++want.exponent;
    }
    Float48 got{7.0};
    const bool stored = TryToFloat48(x, &got);
    bool right = false;
    if (want.exponent > kFloat48MaxExponent) {
      right = !stored && got.value == 7.0;
    } else if (want.exponent < kFloat48MinExponent) {
      right = stored && std::bit_cast<std::uint64_t>(got.value) == 0;
    } else {
      right = stored &&
              std::bit_cast<std::uint64_t>(got.value) ==
                  std::bit_cast<std::uint64_t>(Float48FromParts(want).value);
    }
    if (!right) {
      ++failures;
      ADD_FAILURE() << "case " << x << ": " << stored << " " << got.value;
    }
  }
  // Beyond a double's range either way.
  for (long double x : {std::ldexp(1.0L, 5000), -std::ldexp(1.0L, 1024)}) {
    Float48 r{7.0};
    EXPECT_FALSE(TryToFloat48(x, &r)) << "case " << x;
    EXPECT_EQ(7.0, r.value) << "case " << x;
  }
  for (long double x : {std::ldexp(1.0L, -1030), -std::ldexp(3.0L, -1080)}) {
    Float48 r{7.0};
    EXPECT_TRUE(TryToFloat48(x, &r)) << "case " << x;
    EXPECT_EQ(0u, std::bit_cast<std::uint64_t>(r.value)) << "case " << x;
  }
}

// The exact sum of two nonzero Float48s within 23 exponents of each other,
// rounded as TryBinaryToFloat48 rounds: their mantissas aligned at the lower
// exponent add, or the smaller magnitude is taken off, in 64 bits.
bool TryExactSum(Float48 a, Float48 b, Float48* out) {
  Float48Parts high;
  Float48Parts low;
  ExactFloat48Parts(a, &high);
  ExactFloat48Parts(b, &low);
  if (high.exponent < low.exponent) std::swap(high, low);
  const std::uint64_t aligned = high.mantissa << (high.exponent - low.exponent);
  const int scale = low.exponent - kFloat48FractionBits;
  if (high.negative == low.negative) {
    return TryBinaryToFloat48(high.negative, aligned + low.mantissa, scale,
                              out);
  }
  if (aligned >= low.mantissa) {
    return TryBinaryToFloat48(high.negative, aligned - low.mantissa, scale,
                              out);
  }
  return TryBinaryToFloat48(low.negative, low.mantissa - aligned, scale, out);
}

// AddFloat48 rounds the exact sum as ToFloat48 rounds, and a sum too large
// stops the run: for values of either sign, exponents from equal to 23
// apart, mantissas at random, all ones (the sum carries into a new bit) and
// ending in a few set bits (sums that end exactly half way), up to the
// largest magnitude.
TEST(Float48, AddsAsTheExactSumRounds) {
  std::mt19937_64 random(4848);
  const auto draw = [&](int exponent, int kind) {
    Float48Parts p{random() % 4 == 0, exponent, (kFloat48HiddenBit << 1) - 1};
    if (kind == 1) p.mantissa -= random() & (kFloat48HiddenBit - 1);
    if (kind == 2) p.mantissa = kFloat48HiddenBit | (random() % 4) << 20;
    return Float48FromParts(p);
  };
  int failures = 0;
  for (int i = 0; i < 2000000 && failures < 10; ++i) {
    const int e = kFloat48MinExponent +
                  static_cast<int>(random() % (kFloat48MaxExponent -
                                               kFloat48MinExponent + 1));
    const int apart = static_cast<int>(random() % 24);
    const int low = std::max(e - apart, kFloat48MinExponent);
    const Float48 a = draw(e, static_cast<int>(random() % 3));
    const Float48 b = draw(low, static_cast<int>(random() % 3));
    Float48 want{7.0};
    const bool fits = TryExactSum(a, b, &want);
    Float48 got;
    const RunStop stop =
        StopOf([&] { got = i % 2 == 0 ? AddFloat48(a, b) : AddFloat48(b, a); });
    if (stop.status != 0) {
      if (fits) {
        ++failures;
        ADD_FAILURE() << a.value << " + " << b.value << " stopped the run";
      }
    } else if (!fits || std::bit_cast<std::uint64_t>(got.value) !=
                            std::bit_cast<std::uint64_t>(want.value)) {
      ++failures;
      ADD_FAILURE() << a.value << " + " << b.value << " gave " << got.value
                    << ", not " << want.value;
    }
  }
  EXPECT_EQ(3.0, AddFloat48(Float48{1.0}, Float48{2.0}).value);
  EXPECT_EQ(2.0, AddFloat48(Float48{}, Float48{2.0}).value);
  EXPECT_EQ(0.0, AddFloat48(Float48{-2.0}, Float48{2.0}).value);
}

TEST(Float48, EncodesItsOwnBitsAndRoundsOtherDoublesFirst) {
  std::mt19937_64 random(6);
  int failures = 0;
  for (int i = 0; i < 1000000 && failures < 10; ++i) {
    Bytes b;
    const std::uint64_t r = random();
    for (int k = 0; k < kFloat48Size; ++k) {
      b[k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    if (b[0] == 0) b[0] = 1;
    if (Encoded(DecodeFloat48(b.data()).value) != b) {
      ++failures;
      ADD_FAILURE() << "pattern " << r;
    }
  }
  // Doubles with more bits, some beyond the range: encoded as their
  // Float48, or stopped as it is.
  for (int i = 0; i < 100000 && failures < 10; ++i) {
    const double d = std::ldexp(static_cast<double>(random() >> 11),
                                static_cast<int>(random() % 290) - 190);
    Bytes want{};
    Bytes got{};
    const int want_stop =
        StopOf([&] { want = Encoded(ToFloat48(d).value); }).status;
    const int got_stop = StopOf([&] { got = Encoded(d); }).status;
    if (got_stop != want_stop || (got_stop == 0 && got != want)) {
      ++failures;
      ADD_FAILURE() << "case " << d;
    }
  }
}

}  // namespace

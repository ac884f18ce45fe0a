#include "text/real_format_fast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "base/fail.h"
#include "number_testing.h"
#include "stop_testing.h"
#include "text/real_format.h"
#include "text/real_format_exact.h"
#include "text/real_parse.h"

// AppendRealToStr takes a quick way for report numbers. Over millions of
// values, drawn at random and placed on every rounding boundary, it
// must give what the exact way gives, and the exact way what the plain
// formatter below gives.

namespace {

using namespace number_testing;

// ---- RealToStr written plainly: std::string pieces and 128-bit integers
// throughout, slow and simple.
namespace plain {

struct Binary {
  Uint128 mantissa = 0;
  int exponent = 0;
};

Binary BinaryOf(double magnitude) {
  Binary b;
  if (magnitude == 0) return b;
  int e = 0;
  const double fraction = std::frexp(magnitude, &e);
  b.mantissa = static_cast<Uint128>(std::ldexp(fraction, 40));
  b.exponent = e - 40;
  return b;
}

Uint128 PowerOfTen(int n) {
  Uint128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

std::string FixedDigits(Binary b, int decimals) {
  Uint128 whole = 0;
  Uint128 scaled = 0;
  const Uint128 unit = PowerOfTen(decimals);
  if (b.exponent >= 0) {
    whole = b.mantissa << b.exponent;
  } else if (-b.exponent < 128) {
    const int bits = -b.exponent;
    whole = b.mantissa >> bits;
    const Uint128 product = (b.mantissa - (whole << bits)) * unit;
    scaled = product >> bits;
    if (product - (scaled << bits) >= (Uint128{1} << (bits - 1))) ++scaled;
    if (scaled == unit) {
      ++whole;
      scaled = 0;
    }
  }
  std::string s = Digits(whole);
  if (decimals > 0) {
    const std::string f = Digits(scaled);
    s += "." + std::string(decimals - f.size(), '0') + f;
  }
  return s;
}

std::string ExponentDigits(Uint128 whole) {
  std::string digits = Digits(whole);
  int exponent = static_cast<int>(digits.size()) - 1;
  const bool round_up = digits[18] >= '5';
  digits.resize(18);
  if (round_up) {
    int i = 17;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  std::string e = std::to_string(exponent);
  e.insert(e.begin(), 4 - e.size(), '0');
  return digits.substr(0, 1) + "." + digits.substr(1) + "E+" + e;
}

std::string RealToStr(Float48 value, int width, int decimals) {
  const Float48 v = ToFloat48(value.value);
  const Binary b = BinaryOf(std::fabs(v.value));
  std::string s;
  if (b.exponent >= 0 && (b.mantissa << b.exponent) >= PowerOfTen(36)) {
    s = (v.value < 0 ? "-" : " ") + ExponentDigits(b.mantissa << b.exponent);
  } else {
    s = (v.value < 0 ? "-" : "") + FixedDigits(b, std::clamp(decimals, 0, 18));
  }
  const std::size_t w = std::clamp(width, 0, 255);
  if (s.size() < w) s.insert(0, w - s.size(), ' ');
  return s;
}

}  // namespace plain

// ---- The checks, shared by the quick tests and the long sweep

void CheckRealToStr(Float48 v, int width, int decimals, bool plainly,
                    Mismatches& mismatches) {
  std::string quick = "x";
  std::string exact = "x";
  AppendRealToStr(quick, v, width, decimals);
  ExactAppendRealToStr(exact, v, width, decimals);
  if (quick != exact) {
    mismatches.Add(Describe(v, width, decimals) + ": " + quick + " vs " +
                   exact);
  } else if (plainly && exact != "x" + plain::RealToStr(v, width, decimals)) {
    mismatches.Add(Describe(v, width, decimals) + ": " + exact + " vs plain " +
                   plain::RealToStr(v, width, decimals));
  }
}

// Random bit patterns, at every width from 0 to 4 and every number of
// decimals from 0 to 18 and beyond; one value in eight also plainly.
void SweepRealToStr(int values, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Mismatches mismatches;
  for (int i = 0; i < values && !mismatches.Many(); ++i) {
    const Float48 v = RandomFloat48(random, i % 2 == 0);
    const int width = i % 5;
    const bool plainly = i % 8 == 0;
    for (int decimals = 0; decimals <= 18; ++decimals) {
      CheckRealToStr(v, width, decimals, plainly, mismatches);
    }
    if (i % 16 == 0) {
      for (int decimals : {-1, 19, 255})
        CheckRealToStr(v, width, decimals, true, mismatches);
    }
  }
}

// Values that are exactly halfway at `decimals` places: t / 2^(decimals+1)
// for odd t. Their text is (t * 5^decimals + 1) / 2 with the point put in,
// away from zero; the neighbours on either side must agree with the exact
// way. Then decimal texts ending in 5 at one place more, whose Float48s
// lie just below or above the halfway point.
void SweepDecimalHalves(int values, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Mismatches mismatches;
  for (int i = 0; i < values && !mismatches.Many(); ++i) {
    const int decimals = i % 19;
    const std::uint64_t t = (random() >> (24 + random() % 40)) | 1;
    const bool negative = random() % 2 == 0;
    const long double half =
        std::ldexp(static_cast<long double>(t), -(decimals + 1));
    const Float48 v = ToFloat48(negative ? -half : half);
    Uint128 five_power = 1;
    for (int d = 0; d < decimals; ++d) five_power *= 5;
    std::string want = Digits((t * five_power + 1) / 2);
    if (decimals > 0) {
      if (want.size() <= static_cast<std::size_t>(decimals)) {
        want.insert(0, decimals + 1 - want.size(), '0');
      }
      want.insert(want.size() - decimals, ".");
    }
    if (negative) want.insert(0, "-");
    if (RealToStr(v, 1, decimals) != want) {
      mismatches.Add(Describe(v, 1, decimals) + ": " +
                     RealToStr(v, 1, decimals) + " vs " + want);
    }
    for (int steps = -2; steps <= 2; ++steps) {
      CheckRealToStr(Neighbour(v, steps), 1, decimals, steps == 0, mismatches);
    }

    std::string text = std::to_string(random() % 100000) + ".";
    for (int d = 0; d < decimals; ++d)
      text += static_cast<char>('0' + random() % 10);
    text += '5';
    const Float48 near = StrToReal(text);
    for (int steps = -1; steps <= 1; ++steps) {
      CheckRealToStr(Neighbour(near, steps), 1, decimals, true, mismatches);
    }
  }
}

// The bounds of AppendRealToStr's quick way, 2^-24 <= magnitude < 2^39
// at 0 to 7 decimals, and a little beyond on every side: random and extreme
// mantissas at every exponent from 2^-27 to 2^41, of either sign, at 0 to 9
// decimals and widths up to 29. Then the texts where rounding decides:
// k + 0.5 units of the last decimal, the carries of 9.995, 0.995 and
// 99999.95 into one more digit, and +-0.5 units, which round to zero; the
// Float48s nearest them and their neighbours.
void SweepQuickFixed(int values, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Mismatches mismatches;
  const std::uint64_t mantissas[] = {kFloat48HiddenBit, kFloat48HiddenBit + 1,
                                     2 * kFloat48HiddenBit - 1};
  for (int i = 0; i < values && !mismatches.Many(); ++i) {
    Float48Parts p;
    p.negative = random() % 2 == 0;
    p.exponent = -27 + i % 69;
    p.mantissa = i % 4 == 0
                     ? mantissas[random() % 3]
                     : kFloat48HiddenBit | (random() & (kFloat48HiddenBit - 1));
    const Float48 v = Float48FromParts(p);
    for (int decimals = 0; decimals <= 9; ++decimals) {
      CheckRealToStr(v, i % 30, decimals, i % 4 == 0, mismatches);
    }

    const int decimals = i % 10;
    std::string units;
    switch (i % 4) {
      case 0:
        units = std::to_string(random() % 10000000) + "5";
        break;
      case 1:
        units = std::string(1 + random() % 8, '9') + "5";
        break;
      case 2:
        units = "5";
        break;
      default:
        units = std::to_string(random() % 1000) + "4";
        break;
    }
    // units, read as tenths of the last decimal.
    std::string text = units;
    if (text.size() < static_cast<std::size_t>(decimals) + 2) {
      text.insert(0, decimals + 2 - text.size(), '0');
    }
    text.insert(text.size() - decimals - 1, ".");
    if (random() % 2 == 0) text.insert(0, "-");
    const Float48 near = StrToReal(text);
    for (int steps = -2; steps <= 2; ++steps) {
      CheckRealToStr(Neighbour(near, steps), 1, decimals, true, mismatches);
    }
  }
}

TEST(NumbersExactness, RealToStrOverRandomValues) { SweepRealToStr(60000, 1); }

TEST(NumbersExactness, RealToStrAtDecimalHalves) {
  SweepDecimalHalves(60000, 2);
}

TEST(NumbersExactness, RealToStrAtTheQuickWayBounds) {
  SweepQuickFixed(30000, 7);
}

TEST(NumbersExactness, RealToStrOfDoublesSetByHand) {
  // Not Float48s: rounded to one first, or stopped when too large.
  std::mt19937_64 random(3);
  Mismatches mismatches;
  for (int i = 0; i < 20000 && !mismatches.Many(); ++i) {
    const double d = i % 2 == 0
                         ? std::bit_cast<double>(random())
                         : std::ldexp(static_cast<double>(random() >> 11),
                                      static_cast<int>(random() % 300) - 170);
    const int decimals = static_cast<int>(random() % 19);
    std::string quick;
    std::string plainly;
    const int quick_stop =
        StopOf([&] { AppendRealToStr(quick, Float48{d}, 1, decimals); }).status;
    const int plain_stop = StopOf([&] {
                             plainly =
                                 plain::RealToStr(Float48{d}, 1, decimals);
                           }).status;
    if (quick != plainly || quick_stop != plain_stop) {
      mismatches.Add(Describe(Float48{d}, 1, decimals) + ": " + quick + " vs " +
                     plainly);
    }
  }
}

// The same over about fifty times as many values; run with
// --gtest_also_run_disabled_tests --gtest_filter='*LongSweep*'.
TEST(NumbersExactness, DISABLED_LongSweepOfRealToStr) {
  SweepRealToStr(3000000, 11);
  SweepDecimalHalves(3000000, 12);
  SweepQuickFixed(1500000, 17);
}

}  // namespace

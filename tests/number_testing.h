#ifndef KT2QUOR_TESTS_NUMBER_TESTING_H_
#define KT2QUOR_TESTS_NUMBER_TESTING_H_

// Helpers of the number conversion tests: Float48 values at the ends of the
// range and at ties, values drawn at random and their neighbours, decimal
// texts written exactly, and a short list of mismatches.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "text/float48.h"
#include "text/powers_of_ten.h"

namespace number_testing {

// The largest magnitude: exponent byte 255, every fraction bit set.
inline const double kLargest = std::ldexp(1.0, 127) - std::ldexp(1.0, 87);
// The smallest nonzero magnitude: exponent byte 1, fraction 0.
inline const double kSmallest = std::ldexp(1.0, -128);
inline const double kOneAndUlp = 1 + std::ldexp(1.0, -39);

// 1 + 2^-40, halfway between 1 and the next Float48.
inline const std::string kTieAboveOne =
    "1.0000000000009094947017729282379150390625";
// 2^-128 - 2^-169, halfway between 0 and the smallest Float48 at the next
// exponent down, which rounds up into the smallest Float48.
inline const std::string kTieBelowSmallest =
    "0.0000000000000000000000000000000000000029387358770543823875667952452325"
    "439263130881509908112053318267413470621798907377328084126848206647508732"
    "203277759253978729248046875";
// 2^127 - 2^86, halfway between the largest Float48 and 2^127.
inline const std::string kTieAboveLargest =
    "170141183460391860479231967448702910464";

// The decimal digits of v, at least one.
std::string Digits(Uint128 v);

std::uint64_t Bits(Float48 v);

// The Float48 of parts within their ranges (text/float48.h).
inline Float48 Float48FromParts(const Float48Parts& parts) {
  const std::uint64_t fraction = parts.mantissa & (kFloat48HiddenBit - 1);
  return Float48{std::bit_cast<double>(
      (parts.negative ? std::uint64_t{1} << 63 : 0) |
      static_cast<std::uint64_t>(parts.exponent + kDoubleExponentBias)
          << kDoubleFractionBits |
      fraction << kSpareBits)};
}

// A Float48 from six random bytes. With report_range the exponent is one
// of report numbers, 2^-30 to 2^70; otherwise it is any, 0 included.
Float48 RandomFloat48(std::mt19937_64& random, bool report_range);

// The Float48 `steps` places further from zero (nearer for a negative
// count), across exponents; 0 when that leaves the range.
Float48 Neighbour(Float48 v, int steps);

// The exact decimal text of odd * 2^k, "integer.fraction", for
// -120 <= k <= 80 and odd < 2^42.
std::string ExactDecimal(std::uint64_t odd, int k);

// Adds one unit in the last place of a text of digits and at most one ".".
std::string PlusOneInTheLastPlace(std::string s);

// The value in hex, with the width and decimals it was written with.
std::string Describe(Float48 v, int width, int decimals);

// Reports the first few mismatches only.
class Mismatches {
 public:
  bool Many() const { return count_ >= 10; }
  void Add(const std::string& what) {
    ++count_;
    ADD_FAILURE() << what;
  }

 private:
  int count_ = 0;
};

}  // namespace number_testing

#endif  // KT2QUOR_TESTS_NUMBER_TESTING_H_

#include "text/real_parse_fast.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "text/integers.h"
#include "text/powers_of_ten.h"

namespace {

// The nearest Float48 to whole * 2^scale; 0 when it is too large. A wide
// whole is cut to its first 64 bits.
Float48 NearestFloat48OfBinary(bool negative, Uint128 whole, int scale) {
  const auto high = static_cast<std::uint64_t>(whole >> 64);
  const int extra = high == 0 ? 0 : 64 - std::countl_zero(high);
  Float48 r;
  if (!TryBinaryToFloat48(negative, static_cast<std::uint64_t>(whole >> extra),
                          scale + extra, &r)) {
    return Float48{};
  }
  return r;
}

// For 10^k, k from 1 to 19: its bit length L and 2^(63 + L) / 10^k rounded
// up, a 64-bit reciprocal with the top bit set.
struct Reciprocal {
  int bits = 0;
  std::uint64_t multiplier = 0;
};

constexpr auto kReciprocalsOfTen = [] {
  std::array<Reciprocal, kLargestPowerOfTen + 1> reciprocals{};
  for (int k = 1; k <= kLargestPowerOfTen; ++k) {
    const std::uint64_t power = kPowersOfTen[k];
    Reciprocal& r = reciprocals[k];
    r.bits = 64 - std::countl_zero(power);
    r.multiplier =
        static_cast<std::uint64_t>((Uint128{1} << (63 + r.bits)) / power + 1);
  }
  return reciprocals;
}();

}  // namespace

// A positive power gives an exact integer below 10^38. A negative one -k
// gives the quotient q = floor(significand * 2^shift / 10^k) of 41
// or 42 bits without a division: the product of the significand, shifted
// to 64 bits, and the reciprocal of 10^k is the exact quotient times 2^r,
// 67 <= r <= 86, plus less than 2^64. Shifted down by r it gives q or
// q + 1, and one multiplication tells which.
Float48 NearestFloat48OfDecimal(bool negative, std::uint64_t significand,
                                int power) {
  if (power >= 0) {
    return NearestFloat48OfBinary(
        negative, Uint128{significand} * kPowersOfTen[power], 0);
  }
  const Reciprocal& reciprocal = kReciprocalsOfTen[-power];
  const int significand_bits = 64 - std::countl_zero(significand);
  const int shift = std::max(
      0, kFloat48FractionBits + 2 + reciprocal.bits - significand_bits);
  const int normalizing_shift = 64 - significand_bits;
  const Uint128 product =
      Uint128{significand << normalizing_shift} * reciprocal.multiplier;
  auto quotient = static_cast<std::uint64_t>(
      product >> (normalizing_shift + 63 + reciprocal.bits - shift));
  if (Uint128{quotient} * kPowersOfTen[-power] > Uint128{significand}
                                                     << shift) {
    --quotient;
  }
  return NearestFloat48OfBinary(negative, quotient, -shift);
}

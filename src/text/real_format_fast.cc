/*
 * Splits a magnitude into whole part and rounded fraction in 64-bit words, widening only the
 * product; returns false before touching text when the exponent is out of range.
 */
#include "text/real_format_fast.h"

#include <bit>
#include <cstdint>

#include "text/powers_of_ten.h"

// The same arithmetic as PrependExactly's, in fewer bits.
bool TryPrependFixedQuickly(const Float48Parts& p, int places,
                            NumberText& text) {
  constexpr int kLargestExponent = 63;
  constexpr int kMostFractionBits = 63;
  if (p.exponent > kLargestExponent) return false;
  const int fraction_bits = kFloat48FractionBits - p.exponent;
  if (fraction_bits <= 0) {
    // The shift is at most 24, so a 40-bit mantissa still fits in 64 bits.
    text.PrependFixed(p.negative, p.mantissa << -fraction_bits, 0, places);
    return true;
  }
  if (fraction_bits > kMostFractionBits) return false;
  std::uint64_t whole = p.mantissa >> fraction_bits;
  const std::uint64_t fraction =
      p.mantissa & ((std::uint64_t{1} << fraction_bits) - 1);
  const std::uint64_t unit = kPowersOfTen[places];
  const Uint128 product = Uint128{fraction} * unit;
  auto scaled = static_cast<std::uint64_t>(product >> fraction_bits);
  const std::uint64_t rest = static_cast<std::uint64_t>(product) &
                             ((std::uint64_t{1} << fraction_bits) - 1);
  // A rest of exactly half rounds up: 0.125 at 2 places gives 12.5, so 12 becomes 13.
  if (rest >= std::uint64_t{1} << (fraction_bits - 1)) ++scaled;
  // 0.999 at 2 places rounds to 100, which must carry into whole as 1.00.
  if (scaled == unit) {
    ++whole;
    scaled = 0;
  }
  text.PrependFixed(p.negative, whole, scaled, places);
  return true;
}

#include "text/float48.h"

#include <bit>
#include <cmath>
#include <utility>

#include "base/fail.h"

namespace {

constexpr std::uint64_t kDoubleHiddenBit = std::uint64_t{1}
                                           << kDoubleFractionBits;
constexpr std::uint64_t kDoubleFractionMask = kDoubleHiddenBit - 1;
// 2^127, the first magnitude beyond every Float48.
constexpr long double kFloat48Limit = 0x1p127L;
// Half of a Float48 unit in the last place, in the 13 bits a double has
// below a Float48's fraction.
constexpr std::uint64_t kUnusedBitsHalf = std::uint64_t{1}
                                          << (kUnusedDoubleBits - 1);
constexpr std::uint64_t kUnusedBitsMask = (kUnusedBitsHalf << 1) - 1;

}  // namespace

// The magnitude is split into its nearest double and the rest, which the
// subtraction gives exactly (the two lie within a factor of 2) and which
// is at most half a unit in the double's last place. The double's 13 bits
// below a Float48's fraction then decide the rounding: above or below half
// a Float48 unit whatever the rest, and at exactly half the rest's sign
// tells. Where the double rounded up to the next power of two those bits
// are 0, and the Float48 is that power, as it must be.
bool TryToFloat48(long double v, Float48* out) {
  // 2^127 and more, infinities and NaN: no Float48, and not every one of
  // them converts to a double.
  const long double magnitude = std::fabs(v);
  if (!(magnitude < kFloat48Limit)) return false;
  const double nearest = static_cast<double>(magnitude);
  const auto bits = std::bit_cast<std::uint64_t>(nearest);
  const int field = static_cast<int>(bits >> kDoubleFractionBits);
  // 0, and magnitudes below 2^-1022, far below the smallest Float48.
  if (field == 0) {
    out->value = 0.0;
    return true;
  }
  const long double rest = magnitude - static_cast<long double>(nearest);
  const std::uint64_t significand =
      kDoubleHiddenBit | (bits & kDoubleFractionMask);
  const std::uint64_t below = significand & kUnusedBitsMask;
  Float48Parts p;
  p.negative = v < 0;
  p.exponent = field - kDoubleExponentBias;
  p.mantissa = significand >> kUnusedDoubleBits;
  if (below > kUnusedBitsHalf || (below == kUnusedBitsHalf && rest >= 0)) {
    if (++p.mantissa == kFloat48HiddenBit << 1) {
      p.mantissa = kFloat48HiddenBit;
      ++p.exponent;
    }
  }
  if (p.exponent > kFloat48MaxExponent) return false;
  *out = p.exponent < kFloat48MinExponent ? Float48{} : Float48FromParts(p);
  return true;
}

Float48 ToFloat48(long double v) {
  Float48 r;
  if (!TryToFloat48(v, &r)) Fail(kOverflow);
  return r;
}

Float48 AddFloat48(Float48 a, Float48 b) {
  constexpr int kMostApart = 23;  // 40-bit mantissas: the sum needs < 64
  if (a.value < b.value) std::swap(a, b);
  const auto a_bits = std::bit_cast<std::uint64_t>(a.value);
  const auto b_bits = std::bit_cast<std::uint64_t>(b.value);
  const auto apart = static_cast<int>(a_bits >> kDoubleFractionBits) -
                     static_cast<int>(b_bits >> kDoubleFractionBits);
  if (b.value > 0 && a.value < 0x1p126 && apart <= kMostApart &&
      ((a_bits | b_bits) & kUnusedBitsMask) == 0) {
    // The sum and its rounding error, exactly (a >= b).
    const double sum = a.value + b.value;
    const double error = b.value - (sum - a.value);
    auto bits = std::bit_cast<std::uint64_t>(sum);
    const std::uint64_t below = bits & kUnusedBitsMask;
    bits &= ~kUnusedBitsMask;
    // To nearest, ties away from zero; a carry moves into the exponent.
    if (below > kUnusedBitsHalf || (below == kUnusedBitsHalf && error >= 0)) {
      bits += kUnusedBitsMask + 1;
    }
    return Float48{std::bit_cast<double>(bits)};
  }
  return ToFloat48(static_cast<long double>(a.value) + b.value);
}

// A double that was set by hand and holds more bits is rounded like any
// other value, and one too large for a Float48 stops the run before
// anything is written.
void EncodeRoundedFloat48(Float48 v, std::uint8_t* out) {
  const Float48 rounded = ToFloat48(v.value);
  if (rounded.value == 0) {
    for (int i = 0; i < kFloat48Size; ++i) out[i] = 0;
    return;
  }
  EncodeFloat48(rounded, out);
}

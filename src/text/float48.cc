#include "text/float48.h"

#include <bit>
#include <cmath>

#include "base/fail.h"

namespace {

// Byte 5 holds the sign and the fraction's top 7 bits (38..32).
constexpr std::uint8_t kTopFractionMask = 0x7F;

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

// Every stored and computed value is a Float48 already and gives its bits
// as they are. A double that was set by hand and holds more bits is rounded
// like any other value, and one too large for a Float48 stops the run
// before anything is written.
void EncodeFloat48(Float48 v, std::uint8_t* out) {
  Float48Parts p;
  if (!ExactFloat48Parts(v, &p)) {
    for (int i = 0; i < kFloat48Size; ++i) out[i] = 0;
    if (!ExactFloat48Parts(ToFloat48(v.value), &p)) return;  // the value 0
  }
  const std::uint64_t fraction = p.mantissa & (kFloat48HiddenBit - 1);
  out[0] = static_cast<std::uint8_t>(p.exponent + kFloat48ExponentBias);
  out[1] = static_cast<std::uint8_t>(fraction);
  out[2] = static_cast<std::uint8_t>(fraction >> 8);
  out[3] = static_cast<std::uint8_t>(fraction >> 16);
  out[4] = static_cast<std::uint8_t>(fraction >> 24);
  out[5] = static_cast<std::uint8_t>((fraction >> 32) & kTopFractionMask);
  if (p.negative) out[5] |= kFloat48SignBit;
}

Float48 DecodeFloat48(const std::uint8_t* in) {
  if (in[0] == 0) return Float48{};
  Float48Parts p;
  p.negative = (in[5] & kFloat48SignBit) != 0;
  p.exponent = in[0] - kFloat48ExponentBias;
  const std::uint64_t fraction =
      std::uint64_t{in[1]} | std::uint64_t{in[2]} << 8 |
      std::uint64_t{in[3]} << 16 | std::uint64_t{in[4]} << 24 |
      std::uint64_t{static_cast<std::uint8_t>(in[5] & kTopFractionMask)} << 32;
  p.mantissa = kFloat48HiddenBit | fraction;
  return Float48FromParts(p);
}

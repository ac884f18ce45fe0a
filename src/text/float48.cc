#include "text/float48.h"

#include <bit>
#include <cmath>

#include "base/fail.h"

namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
// 2^127, the first magnitude beyond every Float48.
constexpr long double kFloat48Limit = 0x1p127L;

// The Float48 of a truncated magnitude (as RoundOffSpareBits takes it) and
// a sign: 0 below the range, false when it rounds to 2^127 or more.
bool TryRoundTruncated(std::uint64_t truncated, bool negative, Float48* out) {
  const std::uint64_t bits = RoundOffSpareBits(truncated);
  const int exponent =
      static_cast<int>(bits >> kDoubleFractionBits) - kDoubleExponentBias;
  if (exponent > kFloat48MaxExponent) return false;
  if (exponent < kFloat48MinExponent) {
    *out = Float48{};
  } else {
    *out = Float48{std::bit_cast<double>(bits | (negative ? kSignBit : 0))};
  }
  return true;
}

}  // namespace

// The magnitude is its nearest double plus a rest, exact by subtraction
// and at most half a unit of the double's last place. Truncated at that
// place, the magnitude is the double, or one place below it when the rest is
// negative (also where the double rounded up to a power of two). One
// place below changes the rounding only at a tie.
bool TryToFloat48(long double v, Float48* out) {
  // 2^127 and more, infinities and NaN: no Float48, and not every one of
  // them converts to a double.
  const long double magnitude = std::fabs(v);
  if (!(magnitude < kFloat48Limit)) return false;
  const double nearest = static_cast<double>(magnitude);
  const auto bits = std::bit_cast<std::uint64_t>(nearest);
  // 0, and magnitudes below 2^-1022, far below the smallest Float48.
  if ((bits >> kDoubleFractionBits) == 0) {
    out->value = 0.0;
    return true;
  }
  const bool below_tie = (bits & kSpareBitsMask) == kSpareBitsHalf &&
                         magnitude - static_cast<long double>(nearest) < 0;
  return TryRoundTruncated(bits - below_tie, v < 0, out);
}

bool TryBinaryToFloat48(bool negative, std::uint64_t whole, int scale,
                        Float48* out) {
  constexpr int kSignificandBits = kDoubleFractionBits + 1;
  if (whole == 0) {
    *out = Float48{};
    return true;
  }
  const int length = 64 - std::countl_zero(whole);
  const int exponent = length - 1 + scale;
  // Rounding raises the exponent by one at most.
  if (exponent > kFloat48MaxExponent) return false;
  if (exponent < kFloat48MinExponent - 1) {
    *out = Float48{};
    return true;
  }
  // Truncated or widened to a double's 53 bits: still truncated, as
  // RoundOffSpareBits takes it.
  const std::uint64_t significand = length > kSignificandBits
                                        ? whole >> (length - kSignificandBits)
                                        : whole << (kSignificandBits - length);
  const std::uint64_t field =
      static_cast<std::uint64_t>(exponent + kDoubleExponentBias);
  return TryRoundTruncated(
      field << kDoubleFractionBits |
          (significand & ((std::uint64_t{1} << kDoubleFractionBits) - 1)),
      negative, out);
}

Float48 ToFloat48(long double v) {
  Float48 r;
  if (!TryToFloat48(v, &r)) Fail(kOverflow);
  return r;
}

Float48 AddFloat48(Float48 a, Float48 b) {
  return ToFloat48(static_cast<long double>(a.value) + b.value);
}

// A value too large stops the run before a byte is written.
void EncodeRoundedFloat48(Float48 v, std::uint8_t* out) {
  const Float48 rounded = ToFloat48(v.value);
  if (rounded.value == 0) {
    for (int i = 0; i < kFloat48Size; ++i) out[i] = 0;
    return;
  }
  EncodeFloat48(rounded, out);
}

#include "text/float48.h"

#include <bit>
#include <cmath>

#include "base/fail.h"

namespace {

// A nonzero Float48 as its parts: |value| = mantissa * 2^(exponent - 39),
// with the hidden bit set, 2^39 <= mantissa < 2^40.
struct Float48Parts {
  bool negative = false;
  int exponent = 0;  // unbiased: 1.0 has exponent 0
  std::uint64_t mantissa = 0;
};

constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFloat48FractionBits;
constexpr std::uint64_t kFractionMask = kHiddenBit - 1;
// Byte 0 holds 1 to 255; 0 stands for the value 0.
constexpr int kMinExponent = 1 - kFloat48ExponentBias;    // -128
constexpr int kMaxExponent = 255 - kFloat48ExponentBias;  // 126
// Byte 5 holds the sign and the fraction's top 7 bits (38..32).
constexpr std::uint8_t kTopFractionMask = 0x7F;

// A double has 52 fraction bits and exponent bias 1023: every Float48 is a
// normal double whose lowest 13 fraction bits are 0.
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleExponentBias = 1023;
constexpr int kUnusedDoubleBits = kDoubleFractionBits - kFloat48FractionBits;
constexpr std::uint64_t kDoubleFractionMask =
    (std::uint64_t{1} << kDoubleFractionBits) - 1;

double PartsToDouble(const Float48Parts& p) {
  const std::uint64_t bits =
      (p.negative ? std::uint64_t{1} << 63 : 0) |
      static_cast<std::uint64_t>(p.exponent + kDoubleExponentBias)
          << kDoubleFractionBits |
      (p.mantissa & kFractionMask) << kUnusedDoubleBits;
  return std::bit_cast<double>(bits);
}

// The parts of v when it is already a Float48 held exactly by a double (as
// every stored and decoded value is); false otherwise.
bool ExactParts(long double v, Float48Parts* p) {
  const double d = static_cast<double>(v);
  if (static_cast<long double>(d) != v) return false;
  const auto bits = std::bit_cast<std::uint64_t>(d);
  const int exponent =
      static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF) -
      kDoubleExponentBias;
  const std::uint64_t fraction = bits & kDoubleFractionMask;
  if (exponent < kMinExponent || exponent > kMaxExponent ||
      (fraction & ((std::uint64_t{1} << kUnusedDoubleBits) - 1)) != 0) {
    return false;
  }
  p->negative = (bits >> 63) != 0;
  p->exponent = exponent;
  p->mantissa = kHiddenBit | fraction >> kUnusedDoubleBits;
  return true;
}

// The parts of a finite nonzero v rounded to 40 mantissa bits, ties away
// from zero. A long double carries 64 mantissa bits, so the scaled value is
// exact and roundl rounds it correctly.
Float48Parts RoundToParts(long double v) {
  Float48Parts p;
  if (ExactParts(v, &p)) return p;
  p.negative = v < 0;
  int binary_exponent = 0;
  const long double fraction = std::frexp(std::fabs(v), &binary_exponent);
  // fraction is in [0.5, 1): scaled by 2^40 it lies in [2^39, 2^40).
  long double scaled =
      std::roundl(std::ldexp(fraction, kFloat48FractionBits + 1));
  p.exponent = binary_exponent - 1;
  if (scaled >= static_cast<long double>(kHiddenBit << 1)) {
    scaled = static_cast<long double>(kHiddenBit);
    ++p.exponent;
  }
  p.mantissa = static_cast<std::uint64_t>(scaled);
  return p;
}

// The parts of a nonzero value; false for 0. A double that was set by hand
// and holds more bits is rounded like any other value, and one too large
// for a Float48 stops the run before anything is written.
bool PartsOf(Float48 v, Float48Parts* parts) {
  const Float48 exact = ToFloat48(v.value);
  if (exact.value == 0) return false;
  *parts = RoundToParts(exact.value);
  return true;
}

}  // namespace

bool TryToFloat48(long double v, Float48* out) {
  if (!std::isfinite(v)) return false;
  if (v == 0) {
    out->value = 0.0;
    return true;
  }
  const Float48Parts p = RoundToParts(v);
  if (p.exponent > kMaxExponent) return false;
  out->value = p.exponent < kMinExponent ? 0.0 : PartsToDouble(p);
  return true;
}

Float48 ToFloat48(long double v) {
  Float48 r;
  if (!TryToFloat48(v, &r)) Fail(kOverflow);
  return r;
}

void EncodeFloat48(Float48 v, std::uint8_t* out) {
  for (int i = 0; i < kFloat48Size; ++i) out[i] = 0;
  Float48Parts p;
  if (!PartsOf(v, &p)) return;
  const std::uint64_t fraction = p.mantissa & kFractionMask;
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
  p.mantissa = kHiddenBit | fraction;
  return Float48{PartsToDouble(p)};
}

#ifndef KT2QUOR_TEXT_FLOAT48_H_
#define KT2QUOR_TEXT_FLOAT48_H_

#include <bit>
#include <cstdint>

// The 6-byte real in which every real value of the converter is held, in
// memory and in the planet store. Bytes in memory and file order:
//
//   byte 0     exponent e, biased by 129; e = 0 means 0 whatever follows
//   bytes 1-4  fraction bits 7..0, 15..8, 23..16, 31..24
//   byte 5     bit 7 the sign (1 = negative), bits 6..0 fraction bits 38..32
//
// For e != 0 the value is (-1)^sign * 2^(e - 129) * (1 + f / 2^39).
//
//   1.0      81 00 00 00 00 00
//   -1.5     81 00 00 00 00 C0
//   65000.0  90 00 00 00 E8 7D
//
// A Float48 keeps its value as a double, which holds every Float48 exactly;
// the value is always one that the six bytes can represent, and zero is +0.
// Two values compare as numbers.
struct Float48 {
  double value = 0.0;
};

inline constexpr int kFloat48ExponentBias = 129;
inline constexpr int kFloat48FractionBits = 39;
inline constexpr int kFloat48Size = 6;

inline bool operator==(Float48 a, Float48 b) { return a.value == b.value; }
inline bool operator<(Float48 a, Float48 b) { return a.value < b.value; }

// A nonzero Float48 as integers: its magnitude is mantissa * 2^(exponent - 39).
struct Float48Parts {
  bool negative = false;
  int exponent = 0;            // unbiased, -128 to 126: 1.0 has exponent 0
  std::uint64_t mantissa = 0;  // the hidden bit set: 2^39 <= mantissa < 2^40
};

inline constexpr int kFloat48MinExponent = 1 - kFloat48ExponentBias;    // -128
inline constexpr int kFloat48MaxExponent = 255 - kFloat48ExponentBias;  // 126
inline constexpr std::uint64_t kFloat48HiddenBit = std::uint64_t{1}
                                                   << kFloat48FractionBits;

// A double has 52 fraction bits and exponent bias 1023: every Float48 is a
// normal double whose 13 lowest fraction bits, its spare bits, are 0.
inline constexpr int kDoubleFractionBits = 52;
inline constexpr int kDoubleExponentBias = 1023;
inline constexpr int kSpareBits = kDoubleFractionBits - kFloat48FractionBits;
inline constexpr std::uint64_t kSpareBitsMask =
    (std::uint64_t{1} << kSpareBits) - 1;
// Half a unit in a Float48's last place, as spare bits.
inline constexpr std::uint64_t kSpareBitsHalf = std::uint64_t{1}
                                                << (kSpareBits - 1);

// Float48's rounding rule, and the one place that holds it: to nearest, a
// tie away from zero. `truncated` is a positive magnitude as a double's
// bits, or as a 53-bit significand, with the bits below its last one
// dropped, never rounded up. Returns it with the spare bits rounded off; a
// carry moves into the exponent. Dropping those bits loses nothing: a tie
// and all above it keep the top spare bit set.
//   RoundOffSpareBits(0x3FF0000000000FFF) -> 0x3FF0000000000000 (1.0)
//   RoundOffSpareBits(0x3FF0000000001000) -> 0x3FF0000000002000 (a tie)
inline constexpr std::uint64_t RoundOffSpareBits(std::uint64_t truncated) {
  return (truncated + kSpareBitsHalf) & ~kSpareBitsMask;
}

// The parts of v when it is nonzero and already a Float48, as every stored,
// decoded and computed value is; false for 0, and for a double with more
// bits or out of range, which only ToFloat48 can round. The one place that
// takes a double apart into a Float48's fields.
inline bool ExactFloat48Parts(Float48 v, Float48Parts* parts) {
  const auto bits = std::bit_cast<std::uint64_t>(v.value);
  const int exponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF) -
                       kDoubleExponentBias;
  const std::uint64_t fraction =
      bits & ((std::uint64_t{1} << kDoubleFractionBits) - 1);
  if (exponent < kFloat48MinExponent || exponent > kFloat48MaxExponent ||
      (fraction & kSpareBitsMask) != 0) {
    return false;
  }
  parts->negative = (bits >> 63) != 0;
  parts->exponent = exponent;
  parts->mantissa = kFloat48HiddenBit | fraction >> kSpareBits;
  return true;
}

// Rounds v to 39 fraction bits, to nearest with ties away from zero; a value
// too small for an exponent of 1 gives 0. Returns false, leaving *out alone,
// when the magnitude is 2^127 or more (or v is not finite).
bool TryToFloat48(long double v, Float48* out);

// As TryToFloat48, but a value too large ends the run with the floating-point
// overflow error. Every computed real goes through here.
Float48 ToFloat48(long double v);

// The nearest Float48 to whole * 2^scale, rounded as TryToFloat48 rounds.
// `whole` is the magnitude exactly, or truncated to 41 bits or more: that
// keeps the first bit below a Float48's last place, which alone decides
// the rounding. Returns false, leaving *out alone, when the magnitude
// rounds to 2^127 or more.
bool TryBinaryToFloat48(bool negative, std::uint64_t whole, int scale,
                        Float48* out);

// ToFloat48 of a + b added as long doubles, which hold the sum exactly for
// values within 23 exponents of each other, as the progress percentage and
// its step are.
Float48 AddFloat48(Float48 a, Float48 b);

// EncodeFloat48 of a double that is no Float48 (set by hand): rounded
// first, and one too large ends the run.
void EncodeRoundedFloat48(Float48 v, std::uint8_t* out);

// The six bytes as one number, byte 0 the lowest: the exponent byte, the
// 39 fraction bits above it and the sign bit on top (bit 47).
inline std::uint64_t LoadFloat48Bytes(const std::uint8_t* in) {
  std::uint64_t bytes = 0;
  for (int i = kFloat48Size; i-- > 0;) bytes = bytes << 8 | in[i];
  return bytes;
}
// The other way: the number's six low bytes into out.
inline void StoreFloat48Bytes(std::uint64_t bytes, std::uint8_t* out) {
  for (int i = 0; i < kFloat48Size; ++i, bytes >>= 8) {
    out[i] = static_cast<std::uint8_t>(bytes);
  }
}

// Writes v's 6 bytes; a double that is no Float48 is rounded first.
// (Inline: records are encoded and decoded field by field for every
// planet row.)
inline void EncodeFloat48(Float48 v, std::uint8_t* out) {
  if (v.value == 0) {
    StoreFloat48Bytes(0, out);
    return;
  }
  Float48Parts parts;
  if (!ExactFloat48Parts(v, &parts)) {
    EncodeRoundedFloat48(v, out);
    return;
  }
  const std::uint64_t fraction = parts.mantissa & (kFloat48HiddenBit - 1);
  StoreFloat48Bytes(
      static_cast<std::uint64_t>(parts.exponent + kFloat48ExponentBias) |
          fraction << 8 | std::uint64_t{parts.negative} << 47,
      out);
}

// The value of 6 bytes, exactly; exponent byte 0 gives +0.
inline Float48 DecodeFloat48(const std::uint8_t* in) {
  const std::uint64_t bytes = LoadFloat48Bytes(in);
  const std::uint64_t exponent = bytes & 0xFF;
  if (exponent == 0) return Float48{};
  const std::uint64_t fraction = (bytes >> 8) & (kFloat48HiddenBit - 1);
  return Float48{std::bit_cast<double>(
      (bytes >> 47) << 63 |
      (exponent - kFloat48ExponentBias + kDoubleExponentBias)
          << kDoubleFractionBits |
      fraction << kSpareBits)};
}

#endif  // KT2QUOR_TEXT_FLOAT48_H_

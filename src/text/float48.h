#ifndef KT2QUOR_TEXT_FLOAT48_H_
#define KT2QUOR_TEXT_FLOAT48_H_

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
inline constexpr std::uint8_t kFloat48SignBit = 0x80;
inline constexpr int kFloat48Size = 6;

inline bool operator==(Float48 a, Float48 b) { return a.value == b.value; }
inline bool operator<(Float48 a, Float48 b) { return a.value < b.value; }

// Rounds v to 39 fraction bits, to nearest with ties away from zero; a value
// too small for an exponent of 1 gives 0. Returns false, leaving *out alone,
// when the magnitude is 2^127 or more (or v is not finite).
bool TryToFloat48(long double v, Float48* out);

// As TryToFloat48, but a value too large ends the run with the floating-point
// overflow error. Every computed real goes through here.
Float48 ToFloat48(long double v);

void EncodeFloat48(Float48 v, std::uint8_t* out);  // writes 6 bytes
Float48 DecodeFloat48(const std::uint8_t* in);     // reads 6 bytes, exact

#endif  // KT2QUOR_TEXT_FLOAT48_H_

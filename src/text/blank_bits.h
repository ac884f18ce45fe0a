#ifndef KT2QUOR_TEXT_BLANK_BITS_H_
#define KT2QUOR_TEXT_BLANK_BITS_H_

// Where the blanks of a line are, as bits: bit i is set when character i is
// a space or a tab. SplitWords cuts lines from these bits. (Inline: every
// line of the report goes through them.)

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Eight characters as one number, the first in the lowest byte whatever the
// machine's byte order.
inline std::uint64_t LoadEightChars(const char* p) {
  std::uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, 8);
  } else {
    for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(p[i]);
  }
  return v;
}

// The first `n` (< 8) characters at p, the same way; the bytes above are 0.
inline std::uint64_t LoadFewChars(const char* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = n; i-- > 0;)
    v = v << 8 | static_cast<unsigned char>(p[i]);
  return v;
}

// The blank bits of eight characters loaded as above.
inline std::uint64_t BlankBits(std::uint64_t v) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  // Adding 0x7F to the low seven bits of a byte sets its high bit unless
  // they were 0, and never carries into the next byte, so this is exact for
  // every byte (the usual subtraction may also mark a byte after a blank).
  const std::uint64_t low = v & kLow7;
  const std::uint64_t not_blank =
      (((low ^ (kOnes * ' ')) + kLow7) & ((low ^ (kOnes * '\t')) + kLow7)) | v;
  const std::uint64_t high = ~(not_blank | kLow7);
  // Moves bit 8i+7 to bit 56+i; no two of the shifted copies meet or carry.
  return (high * 0x0002040810204081ULL) >> 56;
}

// The blank bits of sixteen characters, eight at a time.
inline std::uint64_t BlankBits16(const char* p) {
  return BlankBits(LoadEightChars(p)) | BlankBits(LoadEightChars(p + 8)) << 8;
}

#endif  // KT2QUOR_TEXT_BLANK_BITS_H_

#include "text/words.h"

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Eight characters as one number, the first in the lowest byte whatever the
// machine's byte order.
std::uint64_t Load8(const char* p) {
  std::uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, 8);
  } else {
    for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(p[i]);
  }
  return v;
}

// The first `n` (< 8) characters at p, the same way; the bytes above are 0.
std::uint64_t LoadShort(const char* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = n; i-- > 0;)
    v = v << 8 | static_cast<unsigned char>(p[i]);
  return v;
}

// Bit i is set when character i of v (as loaded above) is a space or a tab.
std::uint64_t BlankBits(std::uint64_t v) {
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

#ifdef __SSE2__
// The same for sixteen characters at once, where the processor compares
// sixteen bytes in one step.
std::uint64_t BlankBits16(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                                     _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
  return static_cast<std::uint16_t>(_mm_movemask_epi8(blank));
}
#else
std::uint64_t BlankBits16(const char* p) {
  return BlankBits(Load8(p)) | BlankBits(Load8(p + 8)) << 8;
}
#endif

// Cuts a line into words from its blank bits, 64 characters at a time.
class WordCutter {
 public:
  WordCutter(std::array<std::string_view, kWordCount>& out, int most)
      : next_(out.data()), end_(out.data() + most) {}

  int count(const std::array<std::string_view, kWordCount>& out) const {
    return static_cast<int>(next_ - out.data());
  }

  // Takes the words that start or end among the 64 characters from `group`
  // on, whose blanks are the bits of `blank`; false once there are as many
  // as wanted.
  bool Take(const char* group, std::uint64_t blank) {
    // A word starts and ends where a blank and a non-blank meet; the
    // character before the line counts as a blank.
    std::uint64_t edges = blank ^ (blank << 1 | before_);
    before_ = blank >> 63;
    if (open_ != nullptr) {
      // A word that began in an earlier group ends at the first edge.
      if (edges == 0) return true;
      if (!Add(open_, group + Lowest(edges))) return false;
      edges &= edges - 1;
      open_ = nullptr;
    }
    if (before_ == 0 && edges != 0) {
      // The group ends inside a word, which starts at the last edge.
      const int last = 63 - std::countl_zero(edges);
      open_ = group + last;
      edges ^= std::uint64_t{1} << last;
    }
    // What is left comes in pairs: a start, then an end.
    while (edges != 0) {
      const char* const start = group + Lowest(edges);
      edges &= edges - 1;
      const char* const end = group + Lowest(edges);
      edges &= edges - 1;
      if (!Add(start, end)) return false;
    }
    return true;
  }

 private:
  static unsigned Lowest(std::uint64_t bits) {
    return static_cast<unsigned>(std::countr_zero(bits));
  }

  bool Add(const char* start, const char* end) {
    const auto length = static_cast<std::size_t>(end - start);
    *next_++ = std::string_view(
        start, length < kMaxWordLength ? length : kMaxWordLength);
    return next_ != end_;
  }

  std::string_view* next_;
  std::string_view* const end_;
  std::uint64_t before_ = 1;
  const char* open_ = nullptr;
};

// The words of the line's first `used` characters, the last of which is not
// a blank, into `out`, up to `most` of them; returns their count.
int SplitTrimmed(const char* text, std::size_t size, std::size_t used,
                 std::array<std::string_view, kWordCount>& out, int most) {
  WordCutter cutter(out, most);
  // Groups of 64 characters wholly before `used`, then the group holding
  // `used`, in which every bit from `used` on is set so that the last word
  // ends there.
  const std::size_t last_group = used / 64;
  for (std::size_t g = 0; g < last_group; ++g) {
    std::uint64_t blank = 0;
    for (int k = 0; k < 4; ++k) {
      blank |= BlankBits16(text + 64 * g + 16 * k) << (16 * k);
    }
    if (!cutter.Take(text + 64 * g, blank)) return most;
  }
  std::uint64_t blank = 0;
  const std::size_t first = 64 * last_group;
  if (used > first) {
    // Eight characters at a time, and the last eight or fewer...
    const std::size_t last = first + (used - first - 1) / 8 * 8;
    int shift = 0;
    std::size_t at = first;
    for (; at + 16 <= last; at += 16, shift += 16) {
      blank |= BlankBits16(text + at) << shift;
    }
    for (; at < last; at += 8, shift += 8) {
      blank |= BlankBits(Load8(text + at)) << shift;
    }
    if (last + 8 <= size) {
      blank |= BlankBits(Load8(text + last)) << shift;
    } else if (size >= 8) {
      // ...from the eight that end the line, moved down past the bits set
      // already (or, at the start of the group, past those before it).
      const std::uint64_t bits = BlankBits(Load8(text + size - 8));
      const std::size_t from = size - 8;
      blank |= from >= first ? bits << (from - first) : bits >> (first - from);
    } else {
      blank |= BlankBits(LoadShort(text, size));
    }
  }
  blank |= ~std::uint64_t{0} << (used % 64);
  if (!cutter.Take(text + first, blank)) return most;
  return cutter.count(out);
}

}  // namespace

void SplitWords(std::string_view line, WordList& words, int most) {
  most = most < 1 ? 1 : most > kWordCount ? kWordCount : most;
  std::array<std::string_view, kWordCount>& out = words.words_;
  const char* const text = line.data();
  const std::size_t size = line.size();
  // Blanks are skipped up to, not past, the line's last character, so a line
  // that ends in blanks has one more word, its last blank; the words before
  // lie in front of the trailing blanks, which are cut off here. A line of
  // blanks only has no words.
  std::size_t used = size;
  while (used > 0 && IsBlank(text[used - 1])) --used;
  int count = 0;
  if (used > 0) {
    count = SplitTrimmed(text, size, used, out, most);
    if (used < size && count < most) {
      out[count++] = std::string_view(text + size - 1, 1);
    }
  }
  for (int n = count; n < words.filled_; ++n) out[n] = {};
  words.filled_ = count;
}

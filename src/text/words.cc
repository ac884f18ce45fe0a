#include "text/words.h"

#include <bit>
#include <cstdint>

#include "text/blank_bits.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Cuts a line into words from its blank bits, 64 characters at a time.
class WordCutter {
 public:
  explicit WordCutter(std::array<std::string_view, kWordCount>& out)
      : next_(out.data()), end_(out.data() + kWordCount) {}

  int count(const std::array<std::string_view, kWordCount>& out) const {
    return static_cast<int>(next_ - out.data());
  }

  // Takes the words that start or end among the 64 characters from `group`
  // on, whose blanks are the bits of `blank`; false once there are 17.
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
// a blank, into `out`, up to 17 of them; returns their count.
int SplitTrimmed(const char* text, std::size_t size, std::size_t used,
                 std::array<std::string_view, kWordCount>& out) {
  WordCutter cutter(out);
  // Groups of 64 characters wholly before `used`, then the group holding
  // `used`, in which every bit from `used` on is set so that the last word
  // ends there.
  const std::size_t last_group = used / 64;
  for (std::size_t g = 0; g < last_group; ++g) {
    std::uint64_t blank = 0;
    for (int k = 0; k < 4; ++k) {
      blank |= BlankBits16(text + 64 * g + 16 * k) << (16 * k);
    }
    if (!cutter.Take(text + 64 * g, blank)) return kWordCount;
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
      blank |= BlankBits(LoadEightChars(text + at)) << shift;
    }
    if (last + 8 <= size) {
      blank |= BlankBits(LoadEightChars(text + last)) << shift;
    } else if (size >= 8) {
      // ...from the eight that end the line, moved down past the bits set
      // already (or, at the start of the group, past those before it).
      const std::uint64_t bits = BlankBits(LoadEightChars(text + size - 8));
      const std::size_t from = size - 8;
      blank |= from >= first ? bits << (from - first) : bits >> (first - from);
    } else {
      blank |= BlankBits(LoadFewChars(text, size));
    }
  }
  blank |= ~std::uint64_t{0} << (used % 64);
  if (!cutter.Take(text + first, blank)) return kWordCount;
  return cutter.count(out);
}

}  // namespace

void SplitWords(std::string_view line, WordList& words) {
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
    count = SplitTrimmed(text, size, used, out);
    if (used < size && count < kWordCount) {
      out[count++] = std::string_view(text + size - 1, 1);
    }
  }
  words.count_ = count;
}

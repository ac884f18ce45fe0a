#include "text/words.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The high bit of each byte of v that is a space or a tab, and maybe of
// bytes after such a byte; the lowest bit set marks the first blank.
std::uint64_t BlankBytes(std::uint64_t v) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const std::uint64_t spaces = v ^ (kOnes * ' ');
  const std::uint64_t tabs = v ^ (kOnes * '\t');
  return ((spaces - kOnes) & ~spaces & kHighBits) |
         ((tabs - kOnes) & ~tabs & kHighBits);
}

// The first blank from `pos` on, or `end`: eight characters at a time while
// eight are left (report words are short, so mostly in one step).
const char* NextBlank(const char* pos, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - pos >= 8) {
      std::uint64_t v;
      std::memcpy(&v, pos, 8);
      if (const std::uint64_t blanks = BlankBytes(v); blanks != 0) {
        return pos + std::countr_zero(blanks) / 8;
      }
      pos += 8;
    }
  }
  while (pos < end && !IsBlank(*pos)) ++pos;
  return pos;
}

}  // namespace

void SplitWords(std::string_view line, WordList& words) {
  const char* pos = line.data();
  const char* const end = pos + line.size();
  while (pos < end && IsBlank(*pos)) ++pos;
  int count = 0;
  while (pos < end) {
    // A word is the current character, whatever it is, and the non-blanks
    // after it.
    const char* const start = pos++;
    pos = NextBlank(pos, end);
    const auto length = static_cast<std::size_t>(pos - start);
    // Blanks are skipped up to, not past, the line's last character, so
    // trailing blanks leave one more word: the last blank.
    while (pos + 1 < end && IsBlank(*pos)) ++pos;
    if (count < kWordCount) {
      words[++count] =
          std::string_view(start, length < kMaxWordLength ? length
                                                          : kMaxWordLength);
    }
  }
  while (count < kWordCount) words[++count] = {};
}

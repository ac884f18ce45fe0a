#include "text/blank_bits.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace {

using Chars16 = std::array<char, 16>;

// The blank bits of n characters, one character at a time.
std::uint64_t PlainBlankBits(const char* p, int n) {
  std::uint64_t bits = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] == ' ' || p[i] == '\t') bits |= std::uint64_t{1} << i;
  }
  return bits;
}

// The blank bits of sixteen characters, and of eight on either half, are
// the plain bits.
bool AllAgree(const Chars16& c) {
  const std::uint64_t want = PlainBlankBits(c.data(), 16);
  return BlankBits16(c.data()) == want &&
         BlankBits(LoadEightChars(c.data())) == (want & 0xFF) &&
         BlankBits(LoadEightChars(c.data() + 8)) == want >> 8;
}

Chars16 Filled(char c) {
  Chars16 chars;
  chars.fill(c);
  return chars;
}

TEST(BlankBits, EveryByteInEveryPlace) {
  // Backgrounds of blanks, of their neighbours in the code table, and of
  // bytes whose low seven bits are a blank's.
  const char backgrounds[] = {' ',    '\t',   'a',    '\0',   '\x1F',
                              '!',    '\x08', '\x0A', '\x7F', '\x80',
                              '\xA0', '\x89', '\xFF'};
  int failures = 0;
  for (const char background : backgrounds) {
    for (int at = 0; at < 16; ++at) {
      for (int byte = 0; byte < 256 && failures < 10; ++byte) {
        Chars16 c = Filled(background);
        c[at] = static_cast<char>(byte);
        if (!AllAgree(c)) {
          ++failures;
          ADD_FAILURE() << "byte " << byte << " at " << at << " in "
                        << int{static_cast<unsigned char>(background)};
        }
      }
    }
  }
}

TEST(BlankBits, EveryPairOfBytesSideBySide) {
  // A carry or a borrow from one byte into the next would show here.
  int failures = 0;
  for (int at : {0, 6, 7, 8, 14}) {
    for (int first = 0; first < 256; ++first) {
      for (int second = 0; second < 256 && failures < 10; ++second) {
        Chars16 c = Filled('x');
        c[at] = static_cast<char>(first);
        c[at + 1] = static_cast<char>(second);
        if (!AllAgree(c)) {
          ++failures;
          ADD_FAILURE() << "bytes " << first << ", " << second << " at " << at;
        }
      }
    }
  }
}

TEST(BlankBits, RandomCharacters) {
  std::mt19937_64 random(16);
  int failures = 0;
  for (int i = 0; i < 200000 && failures < 10; ++i) {
    Chars16 c;
    for (char& ch : c) {
      // Half of them blanks, so that every pattern of blanks comes up.
      const std::uint64_t r = random();
      ch = r % 2 == 0 ? " \t"[r / 2 % 2] : static_cast<char>(r >> 8);
    }
    if (!AllAgree(c)) {
      ++failures;
      ADD_FAILURE() << "case " << i;
    }
  }
}

TEST(BlankBits, FewCharactersLeaveTheBytesAboveZero) {
  const char text[] = "a \tb\t c ";
  for (std::size_t n = 0; n < 8; ++n) {
    const std::uint64_t v = LoadFewChars(text, n);
    EXPECT_EQ(0u, n == 0 ? v : v >> (8 * n)) << "n " << n;
    EXPECT_EQ(PlainBlankBits(text, static_cast<int>(n)), BlankBits(v))
        << "n " << n;
  }
  EXPECT_EQ(LoadEightChars(text),
            LoadFewChars(text, 7) |
                std::uint64_t{static_cast<unsigned char>(text[7])} << 56);
}

}  // namespace

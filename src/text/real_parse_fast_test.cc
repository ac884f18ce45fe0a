#include "text/real_parse_fast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "number_testing.h"
#include "text/real_parse.h"
#include "text/real_parse_exact.h"

// StrToReal takes a quick way for report numbers. Over millions of texts,
// drawn at random and placed on every rounding boundary, those must give
// what the exact way gives.

namespace {

using namespace number_testing;

// A text that StrToReal reads: digits with a point at a random place or
// none, sometimes leading blanks, zeros, a sign, an exponent, or a fault.
std::string RandomNumberText(std::mt19937_64& random) {
  std::string t;
  if (random() % 8 == 0) t += ' ';
  if (random() % 3 == 0) t += "-+"[random() % 2];
  if (random() % 6 == 0) t.append(random() % 25, '0');
  const int digits =
      1 + static_cast<int>(random() % (random() % 4 == 0 ? 45 : 21));
  const int point =
      random() % 3 == 0 ? -1 : static_cast<int>(random() % (digits + 1));
  for (int i = 0; i < digits; ++i) {
    if (i == point) t += '.';
    t += static_cast<char>('0' + random() % 10);
  }
  if (point == digits) t += '.';
  if (random() % 4 == 0) {
    t += "eE"[random() % 2];
    if (random() % 2 == 0) t += "-+"[random() % 2];
    t += std::to_string(random() % (random() % 3 == 0 ? 60 : 25));
  }
  if (random() % 50 == 0)
    t.insert(random() % (t.size() + 1), 1, "x. e+"[random() % 5]);
  return t;
}

// StrToReal and the exact way must agree on text.
void ExpectSameAsExact(const std::string& text, Mismatches& mismatches) {
  const Float48 quick = StrToReal(text);
  const Float48 exact = ExactStrToReal(text);
  if (Bits(quick) != Bits(exact)) {
    mismatches.Add("\"" + text + "\": " + Describe(quick, 0, 0) + " vs " +
                   Describe(exact, 0, 0));
  }
}

void SweepStrToReal(int texts, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Mismatches mismatches;
  for (int i = 0; i < texts && !mismatches.Many(); ++i) {
    ExpectSameAsExact(RandomNumberText(random), mismatches);
  }
}

// Short fixed texts, the report's own numbers: up to 15 digits with or
// without a point, and among them the Float48 midpoints that such a text
// can write exactly (an odd number of 41 bits times 2^-3 to 2^8) with
// their neighbours one unit away in the last digit.
void SweepShortFixedTexts(int texts, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Mismatches mismatches;
  const auto expect_same = [&](const std::string& text) {
    ExpectSameAsExact(text, mismatches);
  };
  for (int i = 0; i < texts && !mismatches.Many(); ++i) {
    const std::string sign = random() % 3 == 0 ? "-" : "";
    std::string digits = std::to_string(random() % 1000000000000000ULL);
    digits.insert(random() % (digits.size() + 1), 1, '.');
    expect_same(sign + digits);

    const std::uint64_t odd = (std::uint64_t{1} << 40) |
                              (random() & ((std::uint64_t{1} << 40) - 1)) | 1;
    const int scale = static_cast<int>(random() % 12) - 3;
    std::string midpoint;
    if (scale >= 0) {
      midpoint = std::to_string(odd << scale);
    } else {
      std::uint64_t scaled = odd;
      for (int k = 0; k < -scale; ++k) scaled *= 5;
      midpoint = std::to_string(scaled);
      midpoint.insert(midpoint.size() + scale, 1, '.');
    }
    expect_same(sign + midpoint);
    expect_same(sign + PlusOneInTheLastPlace(midpoint));
    std::string below = midpoint;
    std::size_t last = below.size() - 1;
    while (below[last] == '0' || below[last] == '.') {
      if (below[last] == '0') below[last] = '9';
      --last;
    }
    --below[last];
    expect_same(sign + below);
  }
}

// Short report words with every byte put in every place, and put between
// every two: the quick way must refuse or read each as the exact way does.
void SweepShortTextsWithEveryByte() {
  Mismatches mismatches;
  const std::string words[] = {"526.37", "-3", "0.00",    "+12345678",
                               "7.",     ".5", "1294.02", "999999999999999"};
  const auto expect_same = [&](const std::string& text) {
    ExpectSameAsExact(text, mismatches);
  };
  for (const std::string& word : words) {
    for (std::size_t at = 0; at <= word.size(); ++at) {
      for (int byte = 0; byte < 256 && !mismatches.Many(); ++byte) {
        const char c = static_cast<char>(byte);
        std::string inserted = word;
        inserted.insert(at, 1, c);
        expect_same(inserted);
        if (at == word.size()) continue;
        std::string replaced = word;
        replaced[at] = c;
        expect_same(replaced);
      }
    }
    expect_same(word.substr(1));
    expect_same(word.substr(0, word.size() - 1));
  }
}

// StrToReal, and where asked the exact way too, must give want.
void ExpectNearest(const std::string& text, Float48 want, bool exactly,
                   Mismatches& mismatches) {
  const Float48 got = StrToReal(text);
  const Float48 exact = exactly ? ExactStrToReal(text) : want;
  if (Bits(got) != Bits(want) || Bits(exact) != Bits(want)) {
    mismatches.Add("\"" + text + "\": " + Describe(got, 0, 0) +
                   " and exactly " + Describe(exact, 0, 0) + " vs " +
                   Describe(want, 0, 0));
  }
}

// The midpoint above a random Float48 v, written out exactly, belongs to
// the next Float48 (ties away from zero); cut after 15 to 19 significant
// digits it lies below and gives v, and one unit more in its last digit
// lies above and gives the next. Written in fixed form and as digits with
// an exponent, of either sign.
void SweepMidpoints(int values, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Mismatches mismatches;
  for (int i = 0; i < values && !mismatches.Many(); ++i) {
    const Float48 v = RandomFloat48(random, i % 4 != 0);
    Float48Parts p;
    if (!ExactFloat48Parts(v, &p) || p.exponent < -80 || p.exponent > 120)
      continue;
    const bool negative = p.negative;
    const bool exactly = i % 8 == 0;  // the exact way is slow
    const Float48 next = Neighbour(v, 1);
    const std::string exact = ExactDecimal(2 * p.mantissa + 1, p.exponent - 40);
    const std::string sign = negative ? "-" : "";
    ExpectNearest(sign + exact, next, false, mismatches);

    // The first `kept` significant digits, the last of them at exact[last].
    const std::size_t point = exact.find('.');
    const std::size_t kept = 15 + random() % 5;
    std::string significant;
    std::size_t last = 0;
    for (std::size_t j = exact.find_first_not_of("0.");
         j < exact.size() && significant.size() < kept; ++j) {
      if (exact[j] == '.') continue;
      significant += exact[j];
      last = j;
    }
    // Too short to cut, or nothing but zeros cut off.
    if (exact.find_first_not_of("0.", last + 1) == std::string::npos) continue;
    // significant times 10^power is the cut value.
    const int power = last < point
                          ? static_cast<int>(point - 1 - last)
                          : static_cast<int>(point) - static_cast<int>(last);
    const std::string below = significant + "e" + std::to_string(power);
    const std::string above =
        PlusOneInTheLastPlace(significant) + "e" + std::to_string(power);
    ExpectNearest(sign + below, v, exactly, mismatches);
    ExpectNearest(sign + above, next, exactly, mismatches);
    if (last > point) {
      const std::string fixed = exact.substr(0, last + 1);
      ExpectNearest(sign + fixed, v, exactly, mismatches);
      ExpectNearest(sign + PlusOneInTheLastPlace(fixed), next, exactly,
                    mismatches);
    }
  }
}

TEST(NumbersExactness, StrToRealOverRandomTexts) { SweepStrToReal(100000, 4); }

TEST(NumbersExactness, StrToRealNearMidpoints) { SweepMidpoints(60000, 5); }

TEST(NumbersExactness, StrToRealOfShortFixedTexts) {
  SweepShortFixedTexts(100000, 6);
}

TEST(NumbersExactness, StrToRealOfShortTextsWithEveryByte) {
  SweepShortTextsWithEveryByte();
}

// The same over about fifty times as many texts; run with
// --gtest_also_run_disabled_tests --gtest_filter='*LongSweep*'.
TEST(NumbersExactness, DISABLED_LongSweepOfStrToReal) {
  SweepStrToReal(5000000, 14);
  SweepMidpoints(3000000, 15);
  SweepShortFixedTexts(5000000, 16);
}

}  // namespace

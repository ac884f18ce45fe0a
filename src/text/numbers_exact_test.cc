#include "text/numbers_exact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "base/fail.h"
#include "text/numbers.h"

// StrToReal and RealToStr take quick ways for report numbers. Over millions
// of texts and values, drawn at random and placed on every rounding
// boundary, those must give what the exact ways give, and RealToStr what
// the plain formatter below gives.

namespace {

using Uint128 = unsigned __int128;

// ---- RealToStr written plainly: std::string pieces and 128-bit integers
// throughout, slow and simple.
namespace plain {

struct Binary {
  Uint128 mantissa = 0;
  int exponent = 0;
};

Binary BinaryOf(double magnitude) {
  Binary b;
  if (magnitude == 0) return b;
  int e = 0;
  const double fraction = std::frexp(magnitude, &e);
  b.mantissa = static_cast<Uint128>(std::ldexp(fraction, 40));
  b.exponent = e - 40;
  return b;
}

std::string Digits(Uint128 v) {
  std::string s;
  do {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  return s;
}

Uint128 PowerOfTen(int n) {
  Uint128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

std::string FixedDigits(Binary b, int decimals) {
  Uint128 whole = 0;
  Uint128 scaled = 0;
  const Uint128 unit = PowerOfTen(decimals);
  if (b.exponent >= 0) {
    whole = b.mantissa << b.exponent;
  } else if (-b.exponent < 128) {
    const int bits = -b.exponent;
    whole = b.mantissa >> bits;
    const Uint128 product = (b.mantissa - (whole << bits)) * unit;
    scaled = product >> bits;
    if (product - (scaled << bits) >= (Uint128{1} << (bits - 1))) ++scaled;
    if (scaled == unit) {
      ++whole;
      scaled = 0;
    }
  }
  std::string s = Digits(whole);
  if (decimals > 0) {
    const std::string f = Digits(scaled);
    s += "." + std::string(decimals - f.size(), '0') + f;
  }
  return s;
}

std::string ExponentDigits(Uint128 whole) {
  std::string digits = Digits(whole);
  int exponent = static_cast<int>(digits.size()) - 1;
  const bool round_up = digits[18] >= '5';
  digits.resize(18);
  if (round_up) {
    int i = 17;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  std::string e = std::to_string(exponent);
  e.insert(e.begin(), 4 - e.size(), '0');
  return digits.substr(0, 1) + "." + digits.substr(1) + "E+" + e;
}

std::string RealToStr(Float48 value, int width, int decimals) {
  const Float48 v = ToFloat48(value.value);
  const Binary b = BinaryOf(std::fabs(v.value));
  std::string s;
  if (b.exponent >= 0 && (b.mantissa << b.exponent) >= PowerOfTen(36)) {
    s = (v.value < 0 ? "-" : " ") + ExponentDigits(b.mantissa << b.exponent);
  } else {
    s = (v.value < 0 ? "-" : "") + FixedDigits(b, std::clamp(decimals, 0, 18));
  }
  const std::size_t w = std::clamp(width, 0, 255);
  if (s.size() < w) s.insert(0, w - s.size(), ' ');
  return s;
}

}  // namespace plain

// ---- Values and texts

std::uint64_t Bits(Float48 v) { return std::bit_cast<std::uint64_t>(v.value); }

// A Float48 from six random bytes. With report_range the exponent is one
// of report numbers, 2^-30 to 2^70; otherwise it is any, 0 included.
Float48 RandomFloat48(std::mt19937_64& random, bool report_range) {
  std::array<std::uint8_t, kFloat48Size> b;
  const std::uint64_t r = random();
  for (int i = 0; i < kFloat48Size; ++i)
    b[i] = static_cast<std::uint8_t>(r >> (8 * i));
  if (report_range)
    b[0] =
        static_cast<std::uint8_t>(kFloat48ExponentBias - 30 + random() % 101);
  return DecodeFloat48(b.data());
}

// The Float48 `steps` places further from zero (nearer for a negative
// count), across exponents; 0 when that leaves the range.
Float48 Neighbour(Float48 v, int steps) {
  Float48Parts p;
  if (!ExactFloat48Parts(v, &p)) return Float48{};
  // The exponent and the fraction as one number grow with the magnitude.
  std::int64_t code = std::int64_t{p.exponent - kFloat48MinExponent}
                          << kFloat48FractionBits |
                      static_cast<std::int64_t>(p.mantissa - kFloat48HiddenBit);
  code += steps;
  if (code < 0) return Float48{};
  p.exponent =
      static_cast<int>(code >> kFloat48FractionBits) + kFloat48MinExponent;
  p.mantissa = kFloat48HiddenBit |
               (static_cast<std::uint64_t>(code) & (kFloat48HiddenBit - 1));
  if (p.exponent > kFloat48MaxExponent) return Float48{};
  return Float48FromParts(p);
}

// The exact decimal text of odd * 2^k, "integer.fraction", for
// -120 <= k <= 80 and odd < 2^42.
std::string ExactDecimal(std::uint64_t odd, int k) {
  if (k >= 0) return plain::Digits(Uint128{odd} << k) + ".";
  const Uint128 mask = (Uint128{1} << -k) - 1;
  std::string s = plain::Digits(Uint128{odd} >> -k) + ".";
  for (Uint128 fraction = odd & mask; fraction != 0; fraction &= mask) {
    fraction *= 10;
    s.push_back(static_cast<char>('0' + static_cast<int>(fraction >> -k)));
  }
  return s;
}

// Adds one unit in the last place of a text of digits and at most one ".".
std::string PlusOneInTheLastPlace(std::string s) {
  int i = static_cast<int>(s.size()) - 1;
  for (; i >= 0; --i) {
    if (s[i] == '.') continue;
    if (s[i] != '9') {
      ++s[i];
      return s;
    }
    s[i] = '0';
  }
  return "1" + s;
}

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

// ---- The checks, shared by the quick tests and the long sweep

// Reports the first few mismatches only.
class Mismatches {
 public:
  bool Many() const { return count_ >= 10; }
  void Add(const std::string& what) {
    ++count_;
    ADD_FAILURE() << what;
  }

 private:
  int count_ = 0;
};

std::string Describe(Float48 v, int width, int decimals) {
  char hex[64];
  std::snprintf(hex, sizeof hex, "%a", v.value);
  return std::string(hex) + " width " + std::to_string(width) + " decimals " +
         std::to_string(decimals);
}

void CheckRealToStr(Float48 v, int width, int decimals, bool plainly,
                    Mismatches& mismatches) {
  std::string quick = "x";
  std::string exact = "x";
  AppendRealToStr(quick, v, width, decimals);
  ExactAppendRealToStr(exact, v, width, decimals);
  if (quick != exact) {
    mismatches.Add(Describe(v, width, decimals) + ": " + quick + " vs " +
                   exact);
  } else if (plainly && exact != "x" + plain::RealToStr(v, width, decimals)) {
    mismatches.Add(Describe(v, width, decimals) + ": " + exact + " vs plain " +
                   plain::RealToStr(v, width, decimals));
  }
}

// Random bit patterns, at every width from 0 to 4 and every number of
// decimals from 0 to 18 and beyond; one value in eight also plainly.
void SweepRealToStr(int values, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Mismatches mismatches;
  for (int i = 0; i < values && !mismatches.Many(); ++i) {
    const Float48 v = RandomFloat48(random, i % 2 == 0);
    const int width = i % 5;
    const bool plainly = i % 8 == 0;
    for (int decimals = 0; decimals <= 18; ++decimals) {
      CheckRealToStr(v, width, decimals, plainly, mismatches);
    }
    if (i % 16 == 0) {
      for (int decimals : {-1, 19, 255})
        CheckRealToStr(v, width, decimals, true, mismatches);
    }
  }
}

// Values that are exactly halfway at `decimals` places: t / 2^(decimals+1)
// for odd t. Their text is (t * 5^decimals + 1) / 2 with the point put in,
// away from zero; the neighbours on either side must agree with the exact
// way. Then decimal texts ending in 5 at one place more, whose Float48s
// lie just below or above the halfway point.
void SweepDecimalHalves(int values, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Mismatches mismatches;
  for (int i = 0; i < values && !mismatches.Many(); ++i) {
    const int decimals = i % 19;
    const std::uint64_t t = (random() >> (24 + random() % 40)) | 1;
    const bool negative = random() % 2 == 0;
    const long double half =
        std::ldexp(static_cast<long double>(t), -(decimals + 1));
    const Float48 v = ToFloat48(negative ? -half : half);
    Uint128 five_power = 1;
    for (int d = 0; d < decimals; ++d) five_power *= 5;
    std::string want = plain::Digits((t * five_power + 1) / 2);
    if (decimals > 0) {
      if (want.size() <= static_cast<std::size_t>(decimals)) {
        want.insert(0, decimals + 1 - want.size(), '0');
      }
      want.insert(want.size() - decimals, ".");
    }
    if (negative) want.insert(0, "-");
    if (RealToStr(v, 1, decimals) != want) {
      mismatches.Add(Describe(v, 1, decimals) + ": " +
                     RealToStr(v, 1, decimals) + " vs " + want);
    }
    for (int steps = -2; steps <= 2; ++steps) {
      CheckRealToStr(Neighbour(v, steps), 1, decimals, steps == 0, mismatches);
    }

    std::string text = std::to_string(random() % 100000) + ".";
    for (int d = 0; d < decimals; ++d)
      text += static_cast<char>('0' + random() % 10);
    text += '5';
    const Float48 near = StrToReal(text);
    for (int steps = -1; steps <= 1; ++steps) {
      CheckRealToStr(Neighbour(near, steps), 1, decimals, true, mismatches);
    }
  }
}

void SweepStrToReal(int texts, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Mismatches mismatches;
  for (int i = 0; i < texts && !mismatches.Many(); ++i) {
    const std::string text = RandomNumberText(random);
    const Float48 quick = StrToReal(text);
    const Float48 exact = ExactStrToReal(text);
    if (Bits(quick) != Bits(exact)) {
      mismatches.Add("\"" + text + "\": " + Describe(quick, 0, 0) + " vs " +
                     Describe(exact, 0, 0));
    }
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
    const Float48 quick = StrToReal(text);
    const Float48 exact = ExactStrToReal(text);
    if (Bits(quick) != Bits(exact)) {
      mismatches.Add("\"" + text + "\": " + Describe(quick, 0, 0) + " vs " +
                     Describe(exact, 0, 0));
    }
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

// The bounds of AppendRealToStr's quickest way, 2^-24 <= magnitude < 2^39
// at 0 to 7 decimals, and a little beyond on every side: random and extreme
// mantissas at every exponent from 2^-27 to 2^41, of either sign, at 0 to 9
// decimals and widths up to 29. Then the texts where rounding decides:
// k + 0.5 units of the last decimal, the carries of 9.995, 0.995 and
// 99999.95 into one more digit, and +-0.5 units, which round to zero; the
// Float48s nearest them and their neighbours.
void SweepQuickFixed(int values, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Mismatches mismatches;
  const std::uint64_t mantissas[] = {kFloat48HiddenBit, kFloat48HiddenBit + 1,
                                     2 * kFloat48HiddenBit - 1};
  for (int i = 0; i < values && !mismatches.Many(); ++i) {
    Float48Parts p;
    p.negative = random() % 2 == 0;
    p.exponent = -27 + i % 69;
    p.mantissa = i % 4 == 0
                     ? mantissas[random() % 3]
                     : kFloat48HiddenBit | (random() & (kFloat48HiddenBit - 1));
    const Float48 v = Float48FromParts(p);
    for (int decimals = 0; decimals <= 9; ++decimals) {
      CheckRealToStr(v, i % 30, decimals, i % 4 == 0, mismatches);
    }

    const int decimals = i % 10;
    std::string units;
    switch (i % 4) {
      case 0:
        units = std::to_string(random() % 10000000) + "5";
        break;
      case 1:
        units = std::string(1 + random() % 8, '9') + "5";
        break;
      case 2:
        units = "5";
        break;
      default:
        units = std::to_string(random() % 1000) + "4";
        break;
    }
    // units, read as tenths of the last decimal.
    std::string text = units;
    if (text.size() < static_cast<std::size_t>(decimals) + 2) {
      text.insert(0, decimals + 2 - text.size(), '0');
    }
    text.insert(text.size() - decimals - 1, ".");
    if (random() % 2 == 0) text.insert(0, "-");
    const Float48 near = StrToReal(text);
    for (int steps = -2; steps <= 2; ++steps) {
      CheckRealToStr(Neighbour(near, steps), 1, decimals, true, mismatches);
    }
  }
}

// Short report words with every byte put in every place, and put between
// every two: the quick ways must refuse or read each as the exact way does.
void SweepShortTextsWithEveryByte() {
  Mismatches mismatches;
  const std::string words[] = {"526.37", "-3", "0.00",    "+12345678",
                               "7.",     ".5", "1294.02", "999999999999999"};
  const auto expect_same = [&](const std::string& text) {
    const Float48 quick = StrToReal(text);
    const Float48 exact = ExactStrToReal(text);
    if (Bits(quick) != Bits(exact)) {
      mismatches.Add("\"" + text + "\": " + Describe(quick, 0, 0) + " vs " +
                     Describe(exact, 0, 0));
    }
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

TEST(NumbersExactness, RealToStrOverRandomValues) { SweepRealToStr(60000, 1); }

TEST(NumbersExactness, RealToStrAtDecimalHalves) {
  SweepDecimalHalves(60000, 2);
}

TEST(NumbersExactness, RealToStrAtTheQuickWaysBounds) {
  SweepQuickFixed(30000, 7);
}

TEST(NumbersExactness, RealToStrOfDoublesSetByHand) {
  // Not Float48s: rounded to one first, or stopped when too large.
  std::mt19937_64 random(3);
  Mismatches mismatches;
  for (int i = 0; i < 20000 && !mismatches.Many(); ++i) {
    const double d = i % 2 == 0
                         ? std::bit_cast<double>(random())
                         : std::ldexp(static_cast<double>(random() >> 11),
                                      static_cast<int>(random() % 300) - 170);
    const int decimals = static_cast<int>(random() % 19);
    std::string quick;
    std::string plainly;
    int quick_stop = 0;
    int plain_stop = 0;
    try {
      AppendRealToStr(quick, Float48{d}, 1, decimals);
    } catch (const RunStop& stop) {
      quick_stop = stop.status;
    }
    try {
      plainly = plain::RealToStr(Float48{d}, 1, decimals);
    } catch (const RunStop& stop) {
      plain_stop = stop.status;
    }
    if (quick != plainly || quick_stop != plain_stop) {
      mismatches.Add(Describe(Float48{d}, 1, decimals) + ": " + quick + " vs " +
                     plainly);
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

// The same over about fifty times as many values and texts; run with
// --gtest_also_run_disabled_tests --gtest_filter='*LongSweep*'.
TEST(NumbersExactness, DISABLED_LongSweep) {
  SweepRealToStr(3000000, 11);
  SweepDecimalHalves(3000000, 12);
  SweepStrToReal(5000000, 14);
  SweepMidpoints(3000000, 15);
  SweepShortFixedTexts(5000000, 16);
  SweepQuickFixed(1500000, 17);
}

TEST(AppendNumbers, AppendToWhatIsThere) {
  std::string line = "P";
  AppendLongToStr(line, -2147483647 - 1);
  line += ' ';
  AppendPadLeft(line, 42, 5, '0');
  line += ' ';
  AppendRealToStr(line, Float48{12.5}, 6, 2);
  line += ' ';
  AppendRealToStr(line, Float48{-0.5}, 0, 0);
  EXPECT_EQ("P-2147483648 00042  12.50 -1", line);
}

}  // namespace

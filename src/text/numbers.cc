#include "text/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "text/numbers_exact.h"
#include "text/words.h"

namespace {

using Uint128 = unsigned __int128;

// Number texts are read with their magnitude capped here: far above every
// 32-bit value and every exponent that can give a Float48 other than 0, far
// below what an int64 holds, so a text of any length cannot overflow.
constexpr std::int64_t kMagnitudeCap = std::int64_t{1} << 50;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The whole text as decimal digits, or as "$" and hex digits; at least one
// digit. The value is capped at kMagnitudeCap.
bool ParseMagnitude(std::string_view text, std::int64_t* value) {
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  std::int64_t v = 0;
  for (char c : text) {
    const int digit =
        base == 16 ? HexDigitValue(c) : (IsDigit(c) ? c - '0' : -1);
    if (digit < 0) return false;
    v = std::min(v * base + digit, kMagnitudeCap);
  }
  *value = v;
  return true;
}

// An optional sign, then ParseMagnitude's number taking the rest.
bool ParseSigned(std::string_view text, std::int64_t* value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!ParseMagnitude(text, value)) return false;
  if (negative) *value = -*value;
  return true;
}

std::string_view SkipLeadingSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// An unsigned integer of any size, least significant 32-bit limb first;
// just enough arithmetic to divide one decimal number by another exactly.
class BigNat {
 public:
  explicit BigNat(std::uint32_t v) {
    if (v != 0) limbs_.push_back(v);
  }

  void MultiplyAdd(std::uint32_t factor, std::uint32_t add) {
    std::uint64_t carry = add;
    for (std::uint32_t& limb : limbs_) {
      carry += std::uint64_t{limb} * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  void MultiplyByPowerOfTen(std::int64_t power) {
    for (; power >= 9; power -= 9) MultiplyAdd(1000000000, 0);
    for (; power > 0; --power) MultiplyAdd(10, 0);
  }

  void ShiftLeft(std::int64_t bits) {
    if (limbs_.empty() || bits <= 0) return;
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
    const int rest = static_cast<int>(bits % 32);
    if (rest == 0) return;
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next = limb >> (32 - rest);
      limb = (limb << rest) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }

  void ShiftRightOne() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
      limbs_[i] = (limbs_[i] >> 1) | (high << 31);
    }
    Trim();
  }

  // Requires *this >= other.
  void Subtract(const BigNat& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t d = std::int64_t{limbs_[i]} - borrow -
                       (i < other.limbs_.size() ? other.limbs_[i] : 0);
      borrow = d < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    Trim();
  }

  std::int64_t BitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<std::int64_t>(limbs_.size() - 1) * 32 +
           (32 - __builtin_clz(limbs_.back()));
  }

  friend int Compare(const BigNat& a, const BigNat& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
      return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

// A decimal number as its significant digits (no leading or trailing zero)
// times 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

// Reads leading spaces, sign, digits, point, digits and an exponent, and
// nothing else. At least one digit or the point must be there.
bool ParseDecimal(std::string_view text, Decimal* out) {
  text = SkipLeadingSpaces(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    out->negative = text[i++] == '-';
  }
  std::string digits;
  std::int64_t fraction_digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digits.push_back(text[i]);
      if (point) ++fraction_digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits.empty() && !point) return false;
  std::int64_t exponent = 0;
  if (i < text.size()) {
    if (text[i] != 'E' && text[i] != 'e') return false;
    if (!ParseSigned(text.substr(i + 1), &exponent)) return false;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return true;  // the value 0
  const std::size_t last = digits.find_last_not_of('0');
  out->digits = digits.substr(first, last + 1 - first);
  out->exponent = exponent - fraction_digits +
                  static_cast<std::int64_t>(digits.size() - 1 - last);
  return true;
}

// Every midpoint between two Float48 values has fewer significant digits
// than this. Digits beyond it are replaced by one sticky "1", which keeps
// the number on the same side of every rounding boundary.
constexpr std::size_t kSignificantDigits = 200;

// Decimal exponents of the first digit beyond which every value rounds to
// 0 or lies above Float48's range (2^-128 ~ 2.9e-39, 2^127 ~ 1.7e38).
constexpr std::int64_t kFirstDigitBelowRange = -40;
constexpr std::int64_t kFirstDigitAboveRange = 39;

// The nearest Float48 to the exact decimal value, ties away from zero;
// 0 when it is too small for a Float48 or too large for one.
Float48 NearestFloat48(Decimal d) {
  if (d.digits.empty()) return Float48{};
  if (d.digits.size() > kSignificantDigits) {
    d.exponent +=
        static_cast<std::int64_t>(d.digits.size() - kSignificantDigits);
    d.digits.resize(kSignificantDigits - 1);
    d.digits.push_back('1');
  }
  const std::int64_t first_digit =
      static_cast<std::int64_t>(d.digits.size()) - 1 + d.exponent;
  if (first_digit < kFirstDigitBelowRange) return Float48{};
  if (first_digit >= kFirstDigitAboveRange) return Float48{};

  BigNat numerator(0);
  for (char c : d.digits)
    numerator.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
  BigNat denominator(1);
  if (d.exponent > 0) numerator.MultiplyByPowerOfTen(d.exponent);
  if (d.exponent < 0) denominator.MultiplyByPowerOfTen(-d.exponent);

  // Scale by 2^shift so that the quotient has 40 or 41 bits.
  const std::int64_t shift = kFloat48FractionBits + 1 -
                             (numerator.BitLength() - denominator.BitLength());
  if (shift > 0) numerator.ShiftLeft(shift);
  if (shift < 0) denominator.ShiftLeft(-shift);

  // Long division, one quotient bit at a time.
  constexpr int kQuotientBits = kFloat48FractionBits + 2;
  denominator.ShiftLeft(kQuotientBits - 1);
  std::uint64_t quotient = 0;
  for (int bit = kQuotientBits - 1; bit >= 0; --bit) {
    if (Compare(numerator, denominator) >= 0) {
      numerator.Subtract(denominator);
      quotient |= std::uint64_t{1} << bit;
    }
    if (bit > 0) denominator.ShiftRightOne();
  }
  // Now the remainder is in numerator and the divisor in denominator.
  std::int64_t exponent = -shift;
  const std::uint64_t kMantissaEnd = std::uint64_t{1}
                                     << (kFloat48FractionBits + 1);
  bool round_up = false;
  if (quotient >= kMantissaEnd) {
    // The dropped bit is the first fraction bit: set means half or more.
    round_up = (quotient & 1) != 0;
    quotient >>= 1;
    ++exponent;
  } else {
    numerator.ShiftLeft(1);
    round_up = Compare(numerator, denominator) >= 0;
  }
  if (round_up) ++quotient;  // 2^40 at most, which a long double holds too

  const long double magnitude = std::ldexp(static_cast<long double>(quotient),
                                           static_cast<int>(exponent));
  Float48 r;
  if (!TryToFloat48(d.negative ? -magnitude : magnitude, &r)) return Float48{};
  return r;
}

constexpr int kMaxDecimals = 18;
constexpr int kExponentFormDigits = 18;
constexpr int kExponentFormFrom = 36;  // magnitudes from 10^36 on

// 10^0 to 10^19, every power of ten that a uint64 holds.
constexpr int kLargestPowerOfTen = 19;
constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, kLargestPowerOfTen + 1> powers{};
  std::uint64_t p = 1;
  for (std::uint64_t& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

Uint128 PowerOfTen(int n) {
  Uint128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

int BitLength(Uint128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// ---- StrToReal's quick way

// The nearest Float48 to whole * 2^scale, ties away from zero; 0 when it
// is too small for a Float48 or too large for one. whole is the value
// exactly, or the value's floor with 41 bits or more: rounding to 40 bits
// looks only at the first bit dropped, which the floor keeps.
Float48 NearestFloat48OfBinary(bool negative, std::uint64_t whole, int scale) {
  constexpr int kMantissaBits = kFloat48FractionBits + 1;
  const int length = 64 - std::countl_zero(whole);
  Float48Parts p;
  p.negative = negative;
  p.exponent = length - 1 + scale;
  if (length > kMantissaBits) {
    const int dropped = length - kMantissaBits;
    p.mantissa = (whole >> dropped) + ((whole >> (dropped - 1)) & 1);
    if (p.mantissa == kFloat48HiddenBit << 1) {
      p.mantissa = kFloat48HiddenBit;
      ++p.exponent;
    }
  } else {
    p.mantissa = whole << (kMantissaBits - length);
  }
  if (p.exponent < kFloat48MinExponent || p.exponent > kFloat48MaxExponent) {
    return Float48{};
  }
  return Float48FromParts(p);
}

// The same for a wider whole, of which the floor of its 64 first bits
// serves as well.
Float48 NearestFloat48OfBinary(bool negative, Uint128 whole, int scale) {
  const int extra = BitLength(whole) - 64;
  if (extra <= 0) {
    return NearestFloat48OfBinary(negative, static_cast<std::uint64_t>(whole),
                                  scale);
  }
  return NearestFloat48OfBinary(
      negative, static_cast<std::uint64_t>(whole >> extra), scale + extra);
}

// For 10^k, k from 1 to 19: its bit length L and 2^(63 + L) / 10^k rounded
// up, a 64-bit reciprocal with the top bit set.
struct Reciprocal {
  int bits = 0;
  std::uint64_t multiplier = 0;
};

constexpr auto kReciprocalsOfTen = [] {
  std::array<Reciprocal, kLargestPowerOfTen + 1> reciprocals{};
  for (int k = 1; k <= kLargestPowerOfTen; ++k) {
    const std::uint64_t power = kPowersOfTen[k];
    Reciprocal& r = reciprocals[k];
    r.bits = 64 - std::countl_zero(power);
    r.multiplier =
        static_cast<std::uint64_t>((Uint128{1} << (63 + r.bits)) / power + 1);
  }
  return reciprocals;
}();

// The nearest Float48 to significand * 10^power for powers of ten a uint64
// holds. A positive power gives an exact integer below 10^38. A negative
// one -k gives the quotient q = floor(significand * 2^shift / 10^k) of 41
// or 42 bits without a division: the product of the significand, shifted
// to 64 bits, and the reciprocal of 10^k is the exact quotient times 2^r,
// 67 <= r <= 86, plus less than 2^64. Shifted down by r it gives q or
// q + 1, and one multiplication tells which.
Float48 NearestFloat48OfDecimal(bool negative, std::uint64_t significand,
                                int power) {
  if (power >= 0) {
    return NearestFloat48OfBinary(
        negative, Uint128{significand} * kPowersOfTen[power], 0);
  }
  const Reciprocal& reciprocal = kReciprocalsOfTen[-power];
  const int significand_bits = 64 - std::countl_zero(significand);
  const int shift = std::max(
      0, kFloat48FractionBits + 2 + reciprocal.bits - significand_bits);
  const int normalizing_shift = 64 - significand_bits;
  const Uint128 product =
      Uint128{significand << normalizing_shift} * reciprocal.multiplier;
  auto quotient = static_cast<std::uint64_t>(
      product >> (normalizing_shift + 63 + reciprocal.bits - shift));
  if (Uint128{quotient} * kPowersOfTen[-power] > Uint128{significand}
                                                     << shift) {
    --quotient;
  }
  return NearestFloat48OfBinary(negative, quotient, -shift);
}

// The digits of a number text read so far, as significand * 10^power
// with at most 19 significant digits kept.
struct DecimalDigits {
  std::uint64_t significand = 0;
  int kept = 0;
  std::int64_t power = 0;
  bool lost = false;  // a digit other than 0 beyond the kept ones

  // Reads the digits from text[i] on and gives the position after them; a
  // digit of the fraction lowers the power, one dropped from the whole
  // part raises it. Leading zeros count for nothing.
  std::size_t Read(std::string_view text, std::size_t i, bool fraction) {
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      const auto digit = static_cast<std::uint64_t>(text[i] - '0');
      if (kept < kLargestPowerOfTen) {
        significand = significand * 10 + digit;
        kept += significand != 0;
        power -= fraction;
      } else {
        lost |= digit != 0;
        power += !fraction;
      }
    }
    return i;
  }
};

// The commonest report numbers ("526.37", "-3", "0.00"): a sign, at most
// 15 digits with a point among them, nothing else. Their value n / 10^k,
// both below 2^53, is one double division, rounded once to 53 bits.
// Rounding that double to a Float48's 40 bits gives the Float48 nearest to
// the decimal itself unless the double lies exactly halfway between two
// Float48s: every such midpoint is a double, so none can lie between the
// decimal and its nearest double. False, leaving *out alone, for a
// midpoint and for any other text.
bool TryStrToRealByDouble(std::string_view text, Float48* out) {
  constexpr int kMostDigits = 15;
  constexpr std::uint64_t kHalfUnit = std::uint64_t{1}
                                      << (kUnusedDoubleBits - 1);
  const char* at = text.data();
  const char* const end = at + text.size();
  bool negative = false;
  if (at < end && (*at == '-' || *at == '+')) negative = *at++ == '-';
  // Digits and one point at most; with at most 16 characters left the
  // digits cannot overflow before they are counted.
  const auto length = end - at;
  if (length == 0 || length > kMostDigits + 1) return false;
  std::uint64_t whole = 0;
  const char* point = nullptr;
  for (; at < end; ++at) {
    const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
    if (digit < 10) {
      whole = whole * 10 + digit;
    } else if (*at == '.' && point == nullptr) {
      point = at;
    } else {
      return false;
    }
  }
  const auto digits = length - (point != nullptr);
  if (digits == 0 || digits > kMostDigits) return false;
  if (whole == 0) {
    *out = Float48{};
    return true;
  }
  const auto decimals = point == nullptr ? 0 : end - point - 1;
  // Both below 2^53 and 2^63, so each converts to a double exactly and in
  // one signed conversion.
  auto bits = std::bit_cast<std::uint64_t>(
      static_cast<double>(static_cast<std::int64_t>(whole)) /
      static_cast<double>(static_cast<std::int64_t>(kPowersOfTen[decimals])));
  if ((bits & (2 * kHalfUnit - 1)) == kHalfUnit) return false;
  // Half a unit up, then the 13 bits cut: a carry out of the fraction
  // moves into the exponent, as it must.
  bits = (bits + kHalfUnit) & ~(2 * kHalfUnit - 1);
  if (negative) bits |= std::uint64_t{1} << 63;
  *out = Float48{std::bit_cast<double>(bits)};
  return true;
}

// Report numbers ("100.5", "12.35", "-3", "0.00") have at most 19
// significant digits and a power of ten of at most 19 either way; those
// are read here without a temporary, as are all texts that are no number.
// Gives false where the exact way must decide.
bool TryStrToRealQuickly(std::string_view text, Float48* out) {
  text = SkipLeadingSpaces(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i++] == '-';
  }
  DecimalDigits d;
  const std::size_t start = i;
  i = d.Read(text, i, false);
  bool point = false;
  if (i < text.size() && text[i] == '.') {
    point = true;
    i = d.Read(text, i + 1, true);
  }
  *out = Float48{};
  if (i == start + point) return true;  // no digit: 0, a number or not
  if (i < text.size()) {
    std::int64_t exponent = 0;
    if (text[i] != 'E' && text[i] != 'e') return true;
    if (!ParseSigned(text.substr(i + 1), &exponent)) return true;
    d.power += exponent;
  }
  if (d.significand == 0) return true;
  if (d.lost || d.power > kLargestPowerOfTen || d.power < -kLargestPowerOfTen) {
    return false;
  }
  *out = NearestFloat48OfDecimal(negative, d.significand,
                                 static_cast<int>(d.power));
  return true;
}

// ---- RealToStr's texts, built from their end without a temporary

// Room for every text before its padding: a sign, 36 whole digits, the
// point and 18 decimals, or the 26 characters of the exponent form.
constexpr int kNumberTextSize = 64;

// "00", "01", ... "99" in a row.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

class NumberText {
 public:
  NumberText() = default;
  NumberText(const NumberText&) = delete;
  NumberText& operator=(const NumberText&) = delete;

  void Prepend(char c) { *--begin_ = c; }

  // At least `width` digits, with zeros in front; two at a time.
  void PrependDigits(std::uint64_t v, int width = 1) {
    for (; v >= 100; v /= 100, width -= 2) PrependPair(v % 100);
    if (v >= 10) {
      PrependPair(v);
      width -= 2;
    } else {
      Prepend(static_cast<char>('0' + v));
      --width;
    }
    for (; width > 0; --width) Prepend('0');
  }

  void PrependDigits(Uint128 v) {
    constexpr std::uint64_t kChunk = kPowersOfTen[kLargestPowerOfTen];
    while (v > UINT64_MAX) {
      PrependDigits(static_cast<std::uint64_t>(v % kChunk), kLargestPowerOfTen);
      v /= kChunk;
    }
    PrependDigits(static_cast<std::uint64_t>(v));
  }

  // The whole part, and as many decimals as places, scaled < 10^places.
  template <typename Whole>
  void PrependFixed(bool negative, Whole whole, std::uint64_t scaled,
                    int places) {
    if (places > 0) {
      PrependDigits(scaled, places);
      Prepend('.');
    }
    PrependDigits(whole);
    if (negative) Prepend('-');
  }

  std::string_view View() const {
    return std::string_view(begin_, static_cast<std::size_t>(end() - begin_));
  }

 private:
  const char* end() const { return buffer_ + kNumberTextSize; }

  void PrependPair(std::uint64_t v) {
    begin_ -= 2;
    begin_[0] = kDigitPairs[2 * v];
    begin_[1] = kDigitPairs[2 * v + 1];
  }

  char buffer_[kNumberTextSize];
  char* begin_ = buffer_ + kNumberTextSize;
};

// Fixed point straight from the parts, for the magnitudes of report
// numbers: a whole part below 2^64 and a fraction of at most 63 bits,
// 2^-24 <= magnitude < 2^64. The same arithmetic as the exact way, in
// fewer bits. False, leaving text alone, outside those magnitudes.
bool TryPrependFixedQuickly(const Float48Parts& p, int places,
                            NumberText& text) {
  constexpr int kLargestExponent = 63;
  constexpr int kMostFractionBits = 63;
  if (p.exponent > kLargestExponent) return false;
  const int fraction_bits = kFloat48FractionBits - p.exponent;
  if (fraction_bits <= 0) {
    text.PrependFixed(p.negative, p.mantissa << -fraction_bits, 0, places);
    return true;
  }
  if (fraction_bits > kMostFractionBits) return false;
  std::uint64_t whole = p.mantissa >> fraction_bits;
  const std::uint64_t fraction =
      p.mantissa & ((std::uint64_t{1} << fraction_bits) - 1);
  const std::uint64_t unit = kPowersOfTen[places];
  const Uint128 product = Uint128{fraction} * unit;
  auto scaled = static_cast<std::uint64_t>(product >> fraction_bits);
  const std::uint64_t rest = static_cast<std::uint64_t>(product) &
                             ((std::uint64_t{1} << fraction_bits) - 1);
  if (rest >= std::uint64_t{1} << (fraction_bits - 1)) ++scaled;
  if (scaled == unit) {
    ++whole;
    scaled = 0;
  }
  text.PrependFixed(p.negative, whole, scaled, places);
  return true;
}

// d.ddddddddddddddddd E+nnnn for an integer magnitude of 10^36 or more,
// with a sign character (a space or "-") in front.
void PrependExponentForm(bool negative, Uint128 whole, NumberText& text) {
  NumberText all;
  all.PrependDigits(whole);
  const std::string_view digits = all.View();
  int exponent = static_cast<int>(digits.size()) - 1;
  char kept[kExponentFormDigits];
  std::copy_n(digits.begin(), kExponentFormDigits, kept);
  if (digits[kExponentFormDigits] >= '5') {
    int i = kExponentFormDigits - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept[0] = '1';  // all nines: 1 and zeros, one place up
      ++exponent;
    }
  }
  constexpr int kExponentDigits = 4;
  text.PrependDigits(static_cast<std::uint64_t>(exponent), kExponentDigits);
  text.Prepend('+');
  text.Prepend('E');
  for (int i = kExponentFormDigits - 1; i >= 1; --i) text.Prepend(kept[i]);
  text.Prepend('.');
  text.Prepend(kept[0]);
  text.Prepend(negative ? '-' : ' ');
}

// The exact way for every value, in 128-bit arithmetic. A double that was
// set by hand and holds more bits is rounded to a Float48 first.
void PrependExactly(Float48 value, int places, NumberText& text) {
  Float48Parts p;
  if (!ExactFloat48Parts(value, &p) &&
      !ExactFloat48Parts(ToFloat48(value.value), &p)) {
    p = Float48Parts{};  // the value 0
  }
  // The magnitude is mantissa * 2^exponent, mantissa < 2^40.
  const Uint128 mantissa = p.mantissa;
  const int exponent = p.mantissa == 0 ? 0 : p.exponent - kFloat48FractionBits;
  // Every magnitude of 10^36 or more is an integer (m < 2^40), and every
  // Float48 is below 2^127.
  if (exponent >= 0) {
    const Uint128 whole = mantissa << exponent;
    if (whole >= PowerOfTen(kExponentFormFrom)) {
      PrependExponentForm(p.negative, whole, text);
    } else {
      text.PrependFixed(p.negative, whole, 0, places);
    }
    return;
  }
  // The fraction times 10^18 stays below 2^100, so a magnitude below
  // 2^-101 rounds to 0 at any number of decimals, and shifts by 128 bits
  // or more are never needed.
  Uint128 whole = 0;
  Uint128 scaled = 0;  // the fraction times 10^places, rounded
  const Uint128 unit = PowerOfTen(places);
  if (-exponent < 128) {
    const int bits = -exponent;
    whole = mantissa >> bits;
    const Uint128 fraction = mantissa - (whole << bits);
    const Uint128 product = fraction * unit;
    scaled = product >> bits;
    const Uint128 rest = product - (scaled << bits);
    if (rest >= (Uint128{1} << (bits - 1))) ++scaled;  // half away from zero
    if (scaled == unit) {
      ++whole;
      scaled = 0;
    }
  }
  text.PrependFixed(p.negative, whole, static_cast<std::uint64_t>(scaled),
                    places);
}

void AppendPadded(std::string& out, std::string_view text, int width,
                  char fill) {
  const std::size_t w = static_cast<std::size_t>(
      std::clamp(width, 0, static_cast<int>(kMaxTextLength)));
  if (text.size() < w) out.append(w - text.size(), fill);
  out.append(text);
}

// ---- Short texts written backwards into a small buffer, two digits at a
// time, then appended in one piece

// Writes exactly `count` digits of v, the last ones, before end.
template <typename Unsigned>
char* PrependLastDigits(char* end, Unsigned& v, int count) {
  for (; count >= 2; count -= 2, v /= 100) {
    end -= 2;
    std::copy_n(&kDigitPairs[2 * (v % 100)], 2, end);
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return end;
}

// Writes all digits of v, at least one, before end.
template <typename Unsigned>
char* PrependDigits(char* end, Unsigned v) {
  for (; v >= 100; v /= 100) {
    end -= 2;
    std::copy_n(&kDigitPairs[2 * (v % 100)], 2, end);
  }
  if (v >= 10) {
    end -= 2;
    std::copy_n(&kDigitPairs[2 * v], 2, end);
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

// Writes scaled / 10^decimals in fixed point before end, the whole part
// at least "0".
template <typename Unsigned>
char* PrependScaled(char* end, Unsigned scaled, int decimals) {
  char* begin = PrependLastDigits(end, scaled, decimals);
  if (decimals > 0) *--begin = '.';
  return PrependDigits(begin, scaled);
}

// Writes value in decimal before end.
char* PrependLong(char* end, std::int32_t value) {
  // The magnitude in unsigned arithmetic, which -2147483648 needs.
  const auto bits = static_cast<std::uint32_t>(value);
  char* begin = PrependDigits(end, value < 0 ? 0 - bits : bits);
  if (value < 0) *--begin = '-';
  return begin;
}

// A short text written backwards before end(), appended after spaces (or
// fill) up to width. A copy whose length is known only at run time calls
// memcpy; one of a fixed 16 bytes is a single move, so a text of up to 16
// characters is appended with the bytes behind it (zeros) and cut back.
class ShortText {
 public:
  static constexpr int kRoom = 32;

  ShortText() { std::fill_n(buffer_ + kRoom, kFixedCopy, '\0'); }

  char* end() { return buffer_ + kRoom; }

  void AppendTo(std::string& out, const char* begin, int width, char fill) {
    const auto length = static_cast<std::size_t>(end() - begin);
    const std::size_t w = static_cast<std::size_t>(
        std::clamp(width, 0, static_cast<int>(kMaxTextLength)));
    if (length < w) out.append(w - length, fill);
    if (length > kFixedCopy) {
      out.append(begin, length);
      return;
    }
    out.append(begin, kFixedCopy);
    out.resize(out.size() - (kFixedCopy - length));
  }

 private:
  static constexpr std::size_t kFixedCopy = 16;

  char buffer_[kRoom + kFixedCopy];
};

// Report numbers, nearly all written with 2 decimals: 0 and the Float48s
// of 2^-24 <= magnitude < 2^39, at 0 to 7 decimals. Such a magnitude is
// m * 2^-f with the 40-bit mantissa m and 1 <= f <= 63 fraction bits, so
// the magnitude times 10^decimals is m * 10^decimals / 2^f, and
// m * 10^7 + 2^62 < 2^64: rounding half up, which is away from zero for a
// magnitude, is one add and one shift, and a carry such as 9.995 to
// "10.00" comes by itself. The same value as the exact way's whole and
// scaled parts, whole * 10^decimals + scaled. False, leaving *scaled
// alone, for any other value or number of decimals.
bool TryScaleQuickly(Float48 value, int decimals, std::uint64_t* scaled) {
  constexpr int kMostDecimals = 7;
  constexpr int kMostFractionBits = 63;
  constexpr std::uint64_t kUnusedMask =
      (std::uint64_t{1} << kUnusedDoubleBits) - 1;
  if (static_cast<unsigned>(decimals) > kMostDecimals) return false;
  const auto bits = std::bit_cast<std::uint64_t>(value.value);
  if (value.value == 0) {
    *scaled = 0;
    return true;
  }
  const int fraction_bits =
      kFloat48FractionBits + kDoubleExponentBias -
      static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
  if (fraction_bits < 1 || fraction_bits > kMostFractionBits ||
      (bits & kUnusedMask) != 0) {
    return false;
  }
  const std::uint64_t mantissa =
      kFloat48HiddenBit |
      (bits & ((std::uint64_t{1} << kDoubleFractionBits) - 1)) >>
          kUnusedDoubleBits;
  *scaled = (mantissa * kPowersOfTen[decimals] +
             (std::uint64_t{1} << (fraction_bits - 1))) >>
            fraction_bits;
  return true;
}

// TryScaleQuickly's values, written without the exact way.
bool TryAppendFixedQuickly(std::string& out, Float48 value, int width,
                           int decimals) {
  std::uint64_t scaled = 0;
  if (!TryScaleQuickly(value, decimals, &scaled)) return false;
  // Sign, whole digits, point, decimals: 1 + 19 + 1 + 7 at most.
  ShortText text;
  char* const end = text.end();
  // Nearly always below 2^32, where dividing by 100 is cheaper.
  char* begin =
      scaled <= UINT32_MAX
          ? PrependScaled(end, static_cast<std::uint32_t>(scaled), decimals)
          : PrependScaled(end, scaled, decimals);
  // Also when the value rounds to zero: -0.004 is "-0.00". The value 0 is
  // +0 in every Float48; a -0 set by hand is written as 0 too.
  if (value.value < 0) *--begin = '-';
  text.AppendTo(out, begin, width, ' ');
  return true;
}

}  // namespace

namespace {

// Record numbers, and the names that are numbers: one to nine digits and
// nothing else, which no 32-bit value can overflow. False for any other
// text, which the general way reads.
bool TryReadShortDigits(std::string_view text, std::int32_t* value) {
  constexpr std::size_t kMostDigits = 9;
  if (text.empty() || text.size() > kMostDigits) return false;
  std::int32_t v = 0;
  for (const char c : text) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit >= 10) return false;
    v = v * 10 + static_cast<std::int32_t>(digit);
  }
  *value = v;
  return true;
}

}  // namespace

bool TryStrToLong(std::string_view text, std::int32_t* value) {
  if (TryReadShortDigits(text, value)) return true;
  std::int64_t v = 0;
  if (!ParseSigned(SkipLeadingSpaces(text), &v)) return false;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  *value = static_cast<std::int32_t>(v);
  return true;
}

std::int32_t StrToLong(std::string_view text) {
  std::int32_t v = 0;
  TryStrToLong(text, &v);
  return v;
}

void AppendLongToStr(std::string& out, std::int32_t value) {
  ShortText text;
  text.AppendTo(out, PrependLong(text.end(), value), 0, ' ');
}

std::string LongToStr(std::int32_t value) {
  std::string s;
  AppendLongToStr(s, value);
  return s;
}

void AppendPadLeft(std::string& out, std::int32_t value, int width, char fill) {
  ShortText text;
  text.AppendTo(out, PrependLong(text.end(), value), width, fill);
}

std::string PadLeft(std::int32_t value, int width, char fill) {
  std::string s;
  AppendPadLeft(s, value, width, fill);
  return s;
}

Float48 ExactStrToReal(std::string_view text) {
  Decimal d;
  if (!ParseDecimal(text, &d)) return Float48{};
  return NearestFloat48(d);
}

namespace {

// Out of line, so that the quick way that nearly every call takes saves no
// registers for the rest.
[[gnu::noinline]] Float48 StrToRealSlowly(std::string_view text) {
  Float48 r;
  if (TryStrToRealQuickly(text, &r)) return r;
  return ExactStrToReal(text);
}

}  // namespace

Float48 StrToReal(std::string_view text) {
  Float48 r;
  if (TryStrToRealByDouble(text, &r)) return r;
  return StrToRealSlowly(text);
}

namespace {

// Out of line, as StrToRealSlowly.
[[gnu::noinline]] void AppendRealToStrSlowly(std::string& out, Float48 value,
                                             int width, int decimals) {
  const int places = std::clamp(decimals, 0, kMaxDecimals);
  NumberText text;
  Float48Parts p;
  if (value.value == 0) {
    text.PrependFixed(false, std::uint64_t{0}, 0, places);
  } else if (!ExactFloat48Parts(value, &p) ||
             !TryPrependFixedQuickly(p, places, text)) {
    PrependExactly(value, places, text);
  }
  AppendPadded(out, text.View(), width, ' ');
}

}  // namespace

void AppendRealToStr(std::string& out, Float48 value, int width, int decimals) {
  if (!TryAppendFixedQuickly(out, value, width, decimals)) {
    AppendRealToStrSlowly(out, value, width, decimals);
  }
}

void ExactAppendRealToStr(std::string& out, Float48 value, int width,
                          int decimals) {
  NumberText text;
  PrependExactly(value, std::clamp(decimals, 0, kMaxDecimals), text);
  AppendPadded(out, text.View(), width, ' ');
}

std::string RealToStr(Float48 value, int width, int decimals) {
  std::string s;
  AppendRealToStr(s, value, width, decimals);
  return s;
}

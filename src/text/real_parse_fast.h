#ifndef KT2QUOR_TEXT_REAL_PARSE_FAST_H_
#define KT2QUOR_TEXT_REAL_PARSE_FAST_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/float48.h"
#include "text/integers.h"
#include "text/powers_of_ten.h"

// StrToReal's quick ways for report numbers. Each gives what ExactStrToReal
// gives, or declines: it returns false and leaves the text to the next way,
// the last of them to ExactStrToReal.

// The commonest report numbers ("526.37", "-3", "0.00"): a sign and at
// most 15 digits with a point among them, nothing else. Declines every
// other text, and a value whose double lies exactly halfway between two
// Float48s. (Inline: every number word of the report comes here first.)
//
// The value n / 10^k, both below 2^53, is one double division, rounded
// once. Every midpoint between two Float48s is a double, so none lies
// between the decimal and that double: the two round alike, unless the
// double is the midpoint itself.
inline bool TryStrToRealByDouble(std::string_view text, Float48* out) {
  constexpr int kMostDigits = 15;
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
  if ((bits & kSpareBitsMask) == kSpareBitsHalf) return false;
  bits = RoundOffSpareBits(bits);
  if (negative) bits |= std::uint64_t{1} << 63;
  *out = Float48{std::bit_cast<double>(bits)};
  return true;
}

// The nearest Float48 to significand * 10^power, in 64-bit and 128-bit
// integers, for significands of at most 19 digits and powers of -19 to 19;
// 0 when it is too small for a Float48 or too large for one.
Float48 NearestFloat48OfDecimal(bool negative, std::uint64_t significand,
                                int power);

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
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i) {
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

// Texts of at most 19 significant digits and a power of ten of at most 19
// either way ("100.5", "1.25E+2", " 7"), in 64-bit arithmetic; also every
// text that is no number, as 0. Declines more digits, larger powers, and
// digits other than 0 beyond the 19th. (Inline: every word that is no
// number, such as "-", comes here.)
inline bool TryStrToRealQuickly(std::string_view text, Float48* out) {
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
    if (!TryReadCappedInteger(text.substr(i + 1), &exponent)) return true;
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

#endif  // KT2QUOR_TEXT_REAL_PARSE_FAST_H_

#ifndef KT2QUOR_TEXT_REAL_PARSE_FAST_H_
#define KT2QUOR_TEXT_REAL_PARSE_FAST_H_

#include <bit>
#include <cstdint>
#include <string_view>

#include "text/float48.h"
#include "text/powers_of_ten.h"

// StrToReal's quick way for report numbers. It gives what ExactStrToReal
// gives, or declines: it returns false and leaves the text to
// ExactStrToReal.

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

#endif  // KT2QUOR_TEXT_REAL_PARSE_FAST_H_

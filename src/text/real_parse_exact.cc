#include "text/real_parse_exact.h"

#include <cstdint>
#include <string>

#include "text/big_nat.h"
#include "text/integers.h"

namespace {

// A decimal number as its significant digits (no leading or trailing zero)
// times 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

// The text as StrToReal reads it; false for any other. The value 0 leaves
// out->digits empty.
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
    if (IsDecimalDigit(text[i])) {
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
    if (!TryReadCappedInteger(text.substr(i + 1), &exponent)) return false;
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
// than this. So cutting the digits beyond it moves no number across a
// midpoint, and one cut down onto a midpoint still rounds up from it.
constexpr std::size_t kSignificantDigits = 200;

// Decimal exponents of the first digit beyond which every value rounds to
// 0 or lies above Float48's range (2^-128 ~ 2.9e-39, 2^127 ~ 1.7e38).
constexpr std::int64_t kFirstDigitBelowRange = -40;
constexpr std::int64_t kFirstDigitAboveRange = 39;

// The nearest Float48 to the exact decimal value; 0 when it is too small
// for a Float48 or too large for one.
Float48 NearestFloat48(Decimal d) {
  if (d.digits.empty()) return Float48{};
  if (d.digits.size() > kSignificantDigits) {
    d.exponent +=
        static_cast<std::int64_t>(d.digits.size() - kSignificantDigits);
    d.digits.resize(kSignificantDigits);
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

  // Scaled by 2^shift, the quotient has 41 or 42 bits, enough for
  // TryBinaryToFloat48 to round it right though the division truncates it.
  const std::int64_t shift = kFloat48FractionBits + 2 -
                             (numerator.BitLength() - denominator.BitLength());
  if (shift > 0) numerator.ShiftLeft(shift);
  if (shift < 0) denominator.ShiftLeft(-shift);

  // Long division, one quotient bit at a time; the remainder is dropped.
  constexpr int kQuotientBits = kFloat48FractionBits + 3;
  denominator.ShiftLeft(kQuotientBits - 1);
  std::uint64_t quotient = 0;
  for (int bit = kQuotientBits - 1; bit >= 0; --bit) {
    if (Compare(numerator, denominator) >= 0) {
      numerator.Subtract(denominator);
      quotient |= std::uint64_t{1} << bit;
    }
    if (bit > 0) denominator.ShiftRightOne();
  }
  Float48 r;
  if (!TryBinaryToFloat48(d.negative, quotient, static_cast<int>(-shift), &r)) {
    return Float48{};
  }
  return r;
}

}  // namespace

Float48 ExactStrToReal(std::string_view text) {
  Decimal d;
  if (!ParseDecimal(text, &d)) return Float48{};
  return NearestFloat48(d);
}

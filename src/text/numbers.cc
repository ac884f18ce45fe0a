#include "text/numbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Report numbers are short ("100.5", "12.35"): up to 19 digits times a
// power of ten that a long double holds exactly. One long double operation
// then rounds once to 64 bits; that rounding can only mislead the rounding
// to 39 fraction bits when it lands exactly on a midpoint, and then the
// exact way decides. Gives false when it cannot decide.
bool TryNearestFloat48Quickly(const Decimal& d, Float48* out) {
  constexpr std::size_t kMaxDigits = 19;
  constexpr std::int64_t kMaxPowerOfTen = 27;  // 5^27 < 2^64
  if (d.digits.size() > kMaxDigits || d.exponent > kMaxPowerOfTen ||
      d.exponent < -kMaxPowerOfTen) {
    return false;
  }
  std::uint64_t whole = 0;
  for (char c : d.digits) {
    whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
  }
  long double power = 1;
  for (std::int64_t i = 0; i < std::abs(d.exponent); ++i) power *= 10;
  long double value = static_cast<long double>(whole);
  value = d.exponent >= 0 ? value * power : value / power;
  int binary_exponent;
  const long double fraction = std::frexp(value, &binary_exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  constexpr int kDroppedBits = 64 - (kFloat48FractionBits + 1);
  constexpr std::uint64_t kDroppedMask = (std::uint64_t{1} << kDroppedBits) - 1;
  constexpr std::uint64_t kMidpoint = std::uint64_t{1} << (kDroppedBits - 1);
  if ((mantissa & kDroppedMask) == kMidpoint) return false;
  if (!TryToFloat48(d.negative ? -value : value, out)) *out = Float48{};
  return true;
}

// The nearest Float48 to the exact decimal value, ties away from zero;
// 0 when it is too small for a Float48 or too large for one.
Float48 NearestFloat48(Decimal d) {
  if (d.digits.empty()) return Float48{};
  if (Float48 quick; TryNearestFloat48Quickly(d, &quick)) return quick;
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

// A Float48's magnitude as m * 2^k, m < 2^40.
struct Binary {
  Uint128 mantissa = 0;
  int exponent = 0;
};

Binary BinaryOf(double magnitude) {
  Binary b;
  if (magnitude == 0) return b;
  int e = 0;
  const double fraction = std::frexp(magnitude, &e);
  b.mantissa =
      static_cast<Uint128>(std::ldexp(fraction, kFloat48FractionBits + 1));
  b.exponent = e - (kFloat48FractionBits + 1);
  return b;
}

std::string Uint128ToStr(Uint128 v) {
  std::string s;
  do {
    s.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  std::reverse(s.begin(), s.end());
  return s;
}

Uint128 PowerOfTen(int n) {
  Uint128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

constexpr int kMaxDecimals = 18;
constexpr int kExponentFormDigits = 18;
constexpr int kExponentFormFrom = 36;  // magnitudes from 10^36 on

// Fixed point, for a magnitude below 10^36. The fraction times 10^18 stays
// below 2^100 (m < 2^40), so a magnitude below 2^-101 rounds to 0 at any
// number of decimals, and shifts by 128 bits or more are never needed.
std::string FixedDigits(Binary b, int decimals) {
  Uint128 whole = 0;
  Uint128 scaled = 0;  // the fraction times 10^decimals, rounded
  const Uint128 unit = PowerOfTen(decimals);
  if (b.exponent >= 0) {
    whole = b.mantissa << b.exponent;
  } else if (-b.exponent < 128) {
    const int bits = -b.exponent;
    whole = b.mantissa >> bits;
    const Uint128 fraction = b.mantissa - (whole << bits);
    const Uint128 product = fraction * unit;
    scaled = product >> bits;
    const Uint128 rest = product - (scaled << bits);
    if (rest >= (Uint128{1} << (bits - 1))) ++scaled;  // half away from zero
    if (scaled == unit) {
      ++whole;
      scaled = 0;
    }
  }
  std::string s = Uint128ToStr(whole);
  if (decimals > 0) {
    const std::string f = Uint128ToStr(scaled);
    s += "." + std::string(static_cast<std::size_t>(decimals) - f.size(), '0') +
         f;
  }
  return s;
}

// d.ddddddddddddddddd E+nnnn for an integer magnitude of 10^36 or more.
std::string ExponentDigits(Uint128 whole) {
  std::string digits = Uint128ToStr(whole);
  int exponent = static_cast<int>(digits.size()) - 1;
  const bool round_up = digits[kExponentFormDigits] >= '5';
  digits.resize(kExponentFormDigits);
  if (round_up) {
    int i = kExponentFormDigits - 1;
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

std::string PadWithSpaces(std::string s, int width) {
  const std::size_t w = static_cast<std::size_t>(
      std::clamp(width, 0, static_cast<int>(kMaxTextLength)));
  if (s.size() < w) s.insert(0, w - s.size(), ' ');
  return s;
}

}  // namespace

bool TryStrToLong(std::string_view text, std::int32_t* value) {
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

std::string LongToStr(std::int32_t value) { return std::to_string(value); }

std::string PadLeft(std::int32_t value, int width, char fill) {
  std::string s = LongToStr(value);
  const std::size_t w = static_cast<std::size_t>(
      std::clamp(width, 0, static_cast<int>(kMaxTextLength)));
  if (s.size() < w) s.insert(0, w - s.size(), fill);
  return s;
}

Float48 StrToReal(std::string_view text) {
  Decimal d;
  if (!ParseDecimal(text, &d)) return Float48{};
  return NearestFloat48(d);
}

std::string RealToStr(Float48 value, int width, int decimals) {
  const Float48 v = ToFloat48(value.value);  // a Float48's exact bits
  const Binary b = BinaryOf(std::fabs(v.value));
  const int places = std::clamp(decimals, 0, kMaxDecimals);
  // Every magnitude of 10^36 or more is an integer (m < 2^40), and every
  // Float48 is below 2^127.
  if (b.exponent >= 0) {
    const Uint128 whole = b.mantissa << b.exponent;
    if (whole >= PowerOfTen(kExponentFormFrom)) {
      return PadWithSpaces((v.value < 0 ? "-" : " ") + ExponentDigits(whole),
                           width);
    }
  }
  std::string s = FixedDigits(b, places);
  // Every negative value keeps its sign, also one that rounds to zero.
  if (v.value < 0) s.insert(s.begin(), '-');
  return PadWithSpaces(s, width);
}

std::string StripControls(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (static_cast<unsigned char>(c) > 32) out.push_back(c);
  }
  return out;
}

void RemoveBlanks(std::string& text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
}

std::string Squashed(std::string_view text) {
  std::string s(text);
  RemoveBlanks(s);
  return s;
}

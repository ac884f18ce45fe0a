#include "text/real_format_exact.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "text/number_text.h"
#include "text/powers_of_ten.h"
#include "text/real_format.h"

namespace {

constexpr int kExponentFormDigits = 18;
constexpr int kExponentFormFrom = 36;  // magnitudes from 10^36 on

Uint128 PowerOfTen(int n) {
  Uint128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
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
      // Eighteen nines, then 5 or more: 1 and zeros, one place up. No
      // Float48 has such digits; the form holds for any whole all the same.
      kept[0] = '1';
      ++exponent;
    }
  }
  constexpr int kExponentDigits = 4;
  auto exponent_digits = static_cast<std::uint64_t>(exponent);
  text.PrependLastDigits(exponent_digits, kExponentDigits);
  text.Prepend('+');
  text.Prepend('E');
  for (int i = kExponentFormDigits - 1; i >= 1; --i) text.Prepend(kept[i]);
  text.Prepend('.');
  text.Prepend(kept[0]);
  text.Prepend(negative ? '-' : ' ');
}

// Writes the text of RealToStr(value, 1, places), places 0 to 18.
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
  // The bits below the point times 10^18 stay below 2^100: from a shift of
  // 101 bits on they round to 0, and no shift of 128 or more is needed.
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

}  // namespace

void ExactAppendRealToStr(std::string& out, Float48 value, int width,
                          int decimals) {
  NumberText text;
  PrependExactly(value, std::clamp(decimals, 0, kMostDecimalsWritten), text);
  text.AppendTo(out, width, ' ');
}

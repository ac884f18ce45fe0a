/*
 * Makes values for the number conversion tests and writes decimal texts for them. Values come from
 * random bytes or from steps through the encoding, and the decimal texts from 128-bit integers, so
 * no floating-point rounding enters into those.
 */
#include "number_testing.h"

#include <array>
#include <bit>
#include <cstdio>

namespace number_testing {

std::string Digits(Uint128 v) {
  std::string s;
  do {
    // Digits come out lowest first and so go in at the front.
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  return s;
}

// Comparing bits tells 0 from -0, which compare equal as doubles.
std::uint64_t Bits(Float48 v) { return std::bit_cast<std::uint64_t>(v.value); }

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

Float48 Neighbour(Float48 v, int steps) {
  Float48Parts p;
  if (!ExactFloat48Parts(v, &p)) return Float48{};
  // The exponent and the fraction as one number grow with the magnitude.
  std::int64_t code = std::int64_t{p.exponent - kFloat48MinExponent}
                          << kFloat48FractionBits |
                      static_cast<std::int64_t>(p.mantissa - kFloat48HiddenBit);
  // Stepping up from a full fraction carries into the exponent and leaves the fraction 0.
  code += steps;
  if (code < 0) return Float48{};
  p.exponent =
      static_cast<int>(code >> kFloat48FractionBits) + kFloat48MinExponent;
  p.mantissa = kFloat48HiddenBit |
               (static_cast<std::uint64_t>(code) & (kFloat48HiddenBit - 1));
  if (p.exponent > kFloat48MaxExponent) return Float48{};
  return Float48FromParts(p);
}

std::string ExactDecimal(std::uint64_t odd, int k) {
  if (k >= 0) return Digits(Uint128{odd} << k) + ".";
  const Uint128 mask = (Uint128{1} << -k) - 1;
  std::string s = Digits(Uint128{odd} >> -k) + ".";
  // Each round moves one digit above the binary point: 5 * 2^-2 leaves 1 of 4, then 10 gives 2 and
  // 20 gives 5, so "1.25". With k at least -120 the product stays below 2^124.
  for (Uint128 fraction = odd & mask; fraction != 0; fraction &= mask) {
    fraction *= 10;
    s.push_back(static_cast<char>('0' + static_cast<int>(fraction >> -k)));
  }
  return s;
}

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
  // Reached only when every digit was 9: "9.9" has become "0.0" and gives "10.0".
  return "1" + s;
}

std::string Describe(Float48 v, int width, int decimals) {
  char hex[64];
  std::snprintf(hex, sizeof hex, "%a", v.value);
  return std::string(hex) + " width " + std::to_string(width) + " decimals " +
         std::to_string(decimals);
}

}  // namespace number_testing

#ifndef KT2QUOR_TEXT_REAL_FORMAT_FAST_H_
#define KT2QUOR_TEXT_REAL_FORMAT_FAST_H_

#include <cstdint>
#include <string>

#include "text/float48.h"
#include "text/number_text.h"
#include "text/powers_of_ten.h"

// AppendRealToStr's quick way for report numbers. It writes what
// ExactAppendRealToStr writes, or declines: it returns false, writes
// nothing, and leaves the value to ExactAppendRealToStr.

// value * 10^decimals rounded half away from zero, as one number: "12.35"
// is 1235 at 2 decimals. For 0 and the Float48s of 2^-24 <= magnitude <
// 2^39, at 0 to 7 decimals; declines every other value and number of
// decimals.
//
// Such a magnitude is m * 2^-f with the 40-bit mantissa m and 1 <= f <= 63
// fraction bits, and m * 10^7 + 2^62 < 2^64: rounding half up, which is
// away from zero for a magnitude, is one add and one shift, and a carry
// such as 9.995 to "10.00" comes by itself.
inline bool TryScaleQuickly(Float48 value, int decimals,
                            std::uint64_t* scaled) {
  // The most decimals the quick way writes; more are left to the exact way.
  constexpr int kMostQuickDecimals = 7;
  constexpr int kMostFractionBits = 63;
  if (static_cast<unsigned>(decimals) > kMostQuickDecimals) return false;
  if (value.value == 0) {
    *scaled = 0;
    return true;
  }
  Float48Parts parts;
  if (!ExactFloat48Parts(value, &parts)) return false;
  const int fraction_bits = kFloat48FractionBits - parts.exponent;
  if (fraction_bits < 1 || fraction_bits > kMostFractionBits) return false;
  *scaled = (parts.mantissa * kPowersOfTen[decimals] +
             (std::uint64_t{1} << (fraction_bits - 1))) >>
            fraction_bits;
  return true;
}

// Report numbers, nearly all written with 2 decimals: appends
// RealToStr(value, width, decimals) for TryScaleQuickly's values, in
// 64-bit arithmetic. (Inline: a planet row writes a dozen of them.)
inline bool TryAppendFixedQuickly(std::string& out, Float48 value, int width,
                                  int decimals) {
  std::uint64_t scaled = 0;
  if (!TryScaleQuickly(value, decimals, &scaled)) return false;
  NumberText text;
  text.PrependScaled(scaled, decimals);
  // Also when the value rounds to zero: -0.004 is "-0.00". The value 0 is
  // +0 in every Float48; a -0 set by hand is written as 0 too.
  if (value.value < 0) text.Prepend('-');
  text.AppendTo(out, width, ' ');
  return true;
}

#endif  // KT2QUOR_TEXT_REAL_FORMAT_FAST_H_

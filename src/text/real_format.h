#ifndef KT2QUOR_TEXT_REAL_FORMAT_H_
#define KT2QUOR_TEXT_REAL_FORMAT_H_

#include <string>

#include "text/float48.h"

// RealToStr writes at most this many decimals; more are taken as this many.
inline constexpr int kMostDecimalsWritten = 18;

// Fixed point with exactly `decimals` digits after the point (none and no
// point for 0, at most kMostDecimalsWritten), from the exact binary value
// rounded half away from zero; padded on the left with spaces to `width`.
// Magnitudes of 1e36 and more use the exponent form
// " 1.00000000000000000E+0036". Every negative value has a leading "-",
// also one that rounds to zero.
// RealToStr(0.125, 1, 2) -> "0.13", RealToStr(5, 3, 0) -> "  5",
// RealToStr(1234.5, 3, 0) -> "1235", RealToStr(-0.001, 1, 2) -> "-0.00".
std::string RealToStr(Float48 value, int width, int decimals);
// Appends RealToStr(value, width, decimals) to out without a temporary.
void AppendRealToStr(std::string& out, Float48 value, int width, int decimals);

#endif  // KT2QUOR_TEXT_REAL_FORMAT_H_

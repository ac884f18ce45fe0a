#ifndef KT2QUOR_TEXT_NUMBERS_H_
#define KT2QUOR_TEXT_NUMBERS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "text/float48.h"

// Leading spaces (not tabs), an optional sign, then decimal digits or "$" and
// hex digits, taking the whole rest of the text. Anything else, or a value
// outside 32 bits signed (hex too: "$80000000" -> 0, "-$80000000" ->
// -2147483648), gives 0: "$1F" -> 31, " 42" -> 42, "12 " -> 0.
std::int32_t StrToLong(std::string_view text);

// As StrToLong, but tells a text that is no such number (false, *value
// untouched) from one that is 0.
bool TryStrToLong(std::string_view text, std::int32_t* value);

// LongToStr(-7) -> "-7".
std::string LongToStr(std::int32_t value);
// Appends LongToStr(value) to out without a temporary.
void AppendLongToStr(std::string& out, std::int32_t value);

// Fill put in front until the text is at least width long, never cut:
// PadLeft(7, 3, '0') -> "007", PadLeft(-5, 3, '0') -> "0-5".
std::string PadLeft(std::int32_t value, int width, char fill);
// Appends PadLeft(value, width, fill) to out without a temporary.
void AppendPadLeft(std::string& out, std::int32_t value, int width, char fill);

// Leading spaces, optional sign, digits with an optional "." and more digits
// (at least one digit or the point), optional "E"/"e" and an exponent written
// as for StrToLong; the whole rest of the text must be taken. Rounded to
// the nearest Float48 of the exact decimal value, ties away from zero. Not a
// number, beyond Float48's range or too small for it, gives 0:
// ".5" -> 0.5, "7." -> 7, "1e3" -> 1000, "1,5" -> 0, "-" -> 0.
Float48 StrToReal(std::string_view text);

// Fixed point with exactly `decimals` digits after the point (none and no
// point for 0, at most 18), from the exact binary value rounded half away
// from zero; padded on the left with spaces to `width`. Magnitudes of 1e36
// and more use the exponent form " 1.00000000000000000E+0036".
// Every negative value has a leading "-", also one that rounds to zero.
// RealToStr(0.125, 1, 2) -> "0.13", RealToStr(5, 3, 0) -> "  5",
// RealToStr(1234.5, 3, 0) -> "1235", RealToStr(-0.001, 1, 2) -> "-0.00".
std::string RealToStr(Float48 value, int width, int decimals);
// Appends RealToStr(value, width, decimals) to out without a temporary.
void AppendRealToStr(std::string& out, Float48 value, int width, int decimals);

#endif  // KT2QUOR_TEXT_NUMBERS_H_

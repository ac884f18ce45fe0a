#ifndef KT2QUOR_TEXT_REAL_PARSE_H_
#define KT2QUOR_TEXT_REAL_PARSE_H_

#include <string_view>

#include "text/float48.h"

// Leading spaces, optional sign, digits with an optional "." and more digits
// (at least one digit or the point), optional "E"/"e" and an exponent written
// as for StrToLong; the whole rest of the text must be taken. Rounded to
// the nearest Float48 of the exact decimal value, ties away from zero. Not a
// number, beyond Float48's range or too small for it, gives 0:
// ".5" -> 0.5, "7." -> 7, "1e3" -> 1000, "1,5" -> 0, "-" -> 0.
Float48 StrToReal(std::string_view text);

#endif  // KT2QUOR_TEXT_REAL_PARSE_H_

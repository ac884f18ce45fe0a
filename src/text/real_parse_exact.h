#ifndef KT2QUOR_TEXT_REAL_PARSE_EXACT_H_
#define KT2QUOR_TEXT_REAL_PARSE_EXACT_H_

#include <string_view>

#include "text/float48.h"

// StrToReal for every text, by dividing decimal integers of any size: the
// nearest Float48 to the exact decimal value, ties away from zero, and 0
// for a text that is no number or a value beyond Float48's range either
// way. Slow; StrToReal leaves to it only the texts its quick way declines.
Float48 ExactStrToReal(std::string_view text);

#endif  // KT2QUOR_TEXT_REAL_PARSE_EXACT_H_

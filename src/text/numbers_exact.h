#ifndef KT2QUOR_TEXT_NUMBERS_EXACT_H_
#define KT2QUOR_TEXT_NUMBERS_EXACT_H_

#include <string>
#include <string_view>

#include "text/float48.h"

// The exact ways behind StrToReal and AppendRealToStr, for every text and
// every value: arbitrary-precision division for the one, 128-bit integers
// for the other. The two public functions take quicker ways for report
// numbers and fall back on these; the tests check over millions of texts
// and values that both give the same.

// StrToReal by dividing decimal integers of any size.
Float48 ExactStrToReal(std::string_view text);

// AppendRealToStr by 128-bit arithmetic on the exact binary value.
void ExactAppendRealToStr(std::string& out, Float48 value, int width,
                          int decimals);

#endif  // KT2QUOR_TEXT_NUMBERS_EXACT_H_

#ifndef KT2QUOR_TEXT_NUMBERS_H_
#define KT2QUOR_TEXT_NUMBERS_H_

// The number conversions that every section uses, one unit each:
//   integers.h     StrToLong, LongToStr, PadLeft
//   real_parse.h   StrToReal, with a quick way beside an exact one
//   real_format.h  RealToStr, the same
// Each number is written through one NumberText (number_text.h).
#include "text/integers.h"
#include "text/real_format.h"
#include "text/real_parse.h"

#endif  // KT2QUOR_TEXT_NUMBERS_H_

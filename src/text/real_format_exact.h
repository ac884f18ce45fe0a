#ifndef KT2QUOR_TEXT_REAL_FORMAT_EXACT_H_
#define KT2QUOR_TEXT_REAL_FORMAT_EXACT_H_

#include <string>

#include "text/float48.h"

// AppendRealToStr for any value, in 128-bit arithmetic on its exact binary
// value. A double that is no Float48 (set by hand) is rounded to one first;
// one too large ends the run. Slow; AppendRealToStr leaves to it only the
// values its quick way declines.
void ExactAppendRealToStr(std::string& out, Float48 value, int width,
                          int decimals);

#endif  // KT2QUOR_TEXT_REAL_FORMAT_EXACT_H_

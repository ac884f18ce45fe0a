/*
 * Answers from one double division where that suffices, otherwise from slower exact big-integer
 * arithmetic.
 */
#include "text/real_parse.h"

#include "text/real_parse_exact.h"
#include "text/real_parse_fast.h"

Float48 StrToReal(std::string_view text) {
  Float48 r;
  if (TryStrToRealByDouble(text, &r)) return r;
  return ExactStrToReal(text);
}

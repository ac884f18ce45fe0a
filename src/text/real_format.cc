/*
 * Tries the quick way first; the exact fallback can append to the same string because a declining
 * quick way writes nothing.
 */
#include "text/real_format.h"

#include "text/real_format_exact.h"
#include "text/real_format_fast.h"

void AppendRealToStr(std::string& out, Float48 value, int width, int decimals) {
  if (!TryAppendFixedQuickly(out, value, width, decimals)) {
    ExactAppendRealToStr(out, value, width, decimals);
  }
}

std::string RealToStr(Float48 value, int width, int decimals) {
  std::string s;
  AppendRealToStr(s, value, width, decimals);
  return s;
}

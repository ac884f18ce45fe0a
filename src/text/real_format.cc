#include "text/real_format.h"

#include <algorithm>

#include "text/number_text.h"
#include "text/real_format_exact.h"
#include "text/real_format_fast.h"

void AppendRealToStr(std::string& out, Float48 value, int width, int decimals) {
  if (TryAppendFixedQuickly(out, value, width, decimals)) return;
  const int places = std::clamp(decimals, 0, kMaxDecimals);
  NumberText text;
  Float48Parts p;
  if (value.value == 0) {
    text.PrependFixed(false, std::uint64_t{0}, 0, places);
  } else if (!ExactFloat48Parts(value, &p) ||
             !TryPrependFixedQuickly(p, places, text)) {
    PrependExactly(value, places, text);
  }
  text.AppendTo(out, width, ' ');
}

std::string RealToStr(Float48 value, int width, int decimals) {
  std::string s;
  AppendRealToStr(s, value, width, decimals);
  return s;
}

#include "text/real_parse.h"

#include "text/real_parse_exact.h"
#include "text/real_parse_fast.h"

namespace {

// Out of line, so that the quickest way, which nearly every call takes,
// saves no registers for the rest.
[[gnu::noinline]] Float48 StrToRealSlowly(std::string_view text) {
  Float48 r;
  if (TryStrToRealQuickly(text, &r)) return r;
  return ExactStrToReal(text);
}

}  // namespace

Float48 StrToReal(std::string_view text) {
  Float48 r;
  if (TryStrToRealByDouble(text, &r)) return r;
  return StrToRealSlowly(text);
}

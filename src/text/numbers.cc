#include "text/numbers.h"

#include <cstdio>
#include <cstdlib>

// Placeholder conversions; the exact ones replace them.

std::int32_t StrToLong(std::string_view text) {
  std::string s(text);
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0') return 0;
  return static_cast<std::int32_t>(v);
}

std::string LongToStr(std::int32_t value) { return std::to_string(value); }

std::string PadLeft(std::int32_t value, int width, char fill) {
  std::string s = LongToStr(value);
  while (s.size() < static_cast<std::size_t>(width)) s.insert(s.begin(), fill);
  return s;
}

Float48 StrToReal(std::string_view text) {
  std::string s(text);
  char* end = nullptr;
  long double v = std::strtold(s.c_str(), &end);
  Float48 r;
  if (s.empty() || *end != '\0' || !TryToFloat48(v, &r)) return Float48{};
  return r;
}

std::string RealToStr(Float48 value, int width, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value.value);
  return buf;
}

std::string StripControls(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (static_cast<unsigned char>(c) > 32) out.push_back(c);
  }
  return out;
}

void RemoveBlanks(std::string& text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
}

std::string Squashed(std::string_view text) {
  std::string s(text);
  RemoveBlanks(s);
  return s;
}

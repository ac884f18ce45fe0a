/*
 * Converts between 32-bit signed integers and text. Reading peels the text from the front, spaces,
 * then sign, then base mark, gathers the digits in 64 bits and checks the range last. Writing
 * prepends the digits and then the sign to a NumberText, which is appended to the caller's string
 * with any padding.
 */
#include "text/integers.h"

#include <algorithm>

#include "text/number_text.h"

namespace {

constexpr std::int64_t kMagnitudeCap = std::int64_t{1} << 50;

// The whole text as decimal digits, or as "$" and hex digits, at least one;
// capped as TryReadCappedInteger says.
bool TryReadCappedMagnitude(std::string_view text, std::int64_t* value) {
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  std::int64_t v = 0;
  for (char c : text) {
    const int digit =
        base == 16 ? HexDigitValue(c) : (IsDecimalDigit(c) ? c - '0' : -1);
    if (digit < 0) return false;
    // The largest step is 2^50 * 16 + 15, below 2^55, so it fits 64 bits. Once v reaches the cap
    // it stays there, yet later characters are still checked, so a bad one at the end still gives
    // false.
    v = std::min(v * base + digit, kMagnitudeCap);
  }
  *value = v;
  return true;
}

void PrependLong(NumberText& text, std::int32_t value) {
  // The magnitude in unsigned arithmetic, which -2147483648 needs.
  const auto bits = static_cast<std::uint32_t>(value);
  text.PrependDigits(value < 0 ? 0 - bits : bits);
  if (value < 0) text.Prepend('-');
}

}  // namespace

bool TryReadCappedInteger(std::string_view text, std::int64_t* value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!TryReadCappedMagnitude(text, value)) return false;
  if (negative) *value = -*value;
  return true;
}

bool TryStrToLong(std::string_view text, std::int32_t* value) {
  std::int64_t v = 0;
  if (!TryReadCappedInteger(SkipLeadingSpaces(text), &v)) return false;
  // The range is checked after the sign is applied, so "-2147483648" passes and "2147483648"
  // fails.
  if (v < INT32_MIN || v > INT32_MAX) return false;
  *value = static_cast<std::int32_t>(v);
  return true;
}

std::int32_t StrToLong(std::string_view text) {
  std::int32_t v = 0;
  TryStrToLong(text, &v);
  return v;
}

void AppendLongToStr(std::string& out, std::int32_t value) {
  NumberText text;
  PrependLong(text, value);
  text.AppendTo(out, 0, ' ');
}

std::string LongToStr(std::int32_t value) {
  std::string s;
  AppendLongToStr(s, value);
  return s;
}

void AppendPadLeft(std::string& out, std::int32_t value, int width, char fill) {
  NumberText text;
  PrependLong(text, value);
  text.AppendTo(out, width, fill);
}

std::string PadLeft(std::int32_t value, int width, char fill) {
  std::string s;
  AppendPadLeft(s, value, width, fill);
  return s;
}

#ifndef KT2QUOR_TEXT_INTEGERS_H_
#define KT2QUOR_TEXT_INTEGERS_H_

#include <cstdint>
#include <string>
#include <string_view>

// Leading spaces (not tabs), an optional sign, then decimal digits or "$" and
// hex digits, taking the whole rest of the text. Anything else, or a value
// outside 32 bits signed (hex too: "$80000000" -> 0, "-$80000000" ->
// -2147483648), gives 0: "$1F" -> 31, " 42" -> 42, "12 " -> 0.
std::int32_t StrToLong(std::string_view text);

// As StrToLong, but tells a text that is no such number (false, *value
// untouched) from one that is 0.
bool TryStrToLong(std::string_view text, std::int32_t* value);

// LongToStr(-7) -> "-7".
std::string LongToStr(std::int32_t value);
// Appends LongToStr(value) to out without a temporary.
void AppendLongToStr(std::string& out, std::int32_t value);

// Fill put in front until the text is at least width long, never cut:
// PadLeft(7, 3, '0') -> "007", PadLeft(-5, 3, '0') -> "0-5".
std::string PadLeft(std::int32_t value, int width, char fill);
// Appends PadLeft(value, width, fill) to out without a temporary.
void AppendPadLeft(std::string& out, std::int32_t value, int width, char fill);

// ---- StrToLong's syntax, which a real number's exponent shares

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a hex digit in either case, or -1: '7' -> 7, 'b' -> 11.
inline int HexDigitValue(char c) {
  if (IsDecimalDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

inline std::string_view SkipLeadingSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// An optional sign, then decimal digits or "$" and hex digits, taking the
// whole text (no leading spaces): "-$1F" -> -31. False for any other text.
// The magnitude is capped at 2^50, far above every 32-bit value and every
// exponent that leaves a Float48 other than 0, so that a text of any
// length cannot overflow.
bool TryReadCappedInteger(std::string_view text, std::int64_t* value);

#endif  // KT2QUOR_TEXT_INTEGERS_H_

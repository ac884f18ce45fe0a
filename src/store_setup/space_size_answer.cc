#include "store_setup/space_size_answer.h"

#include <cstdint>
#include <string>

#include "base/fail.h"
#include "text/numbers.h"
#include "text/stop_detail.h"

namespace {

// Longer words are no 16-bit number.
constexpr std::size_t kLongestNumberAnswer = 32;
// The most console input read for one answer, the lines skipped before it
// included: an endless stream without a line end is refused there rather
// than read on.
constexpr std::size_t kLongestAnswer = 1 << 16;

bool IsAnswerBlank(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// Fail(kInvalidNumber) for the typed `answer`, as far as it was kept;
// `cut` when more was typed, `ended` when the console input ended.
[[noreturn]] void FailInvalidSize(const std::string& answer, bool cut,
                                  bool ended) {
  std::string text;
  if (answer.empty()) {
    text = ended ? "the console input ended before a space size was typed"
                 : "no space size was typed";
  } else {
    std::string shown = answer;
    // Keys that print nothing show as "?".
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    }
    text = "the space size typed, \"" + shown + (cut ? "...\"" : "\"") +
           ", is no whole number from -32768 to 32767";
  }
  Fail(kInvalidNumber, {},
       DetailAt(text +
                "; no planet store was made: run again and type the game's "
                "space size"));
}

// A whole number as StrToLong reads it ("-3", "+200", "$C8"), within 16
// bits signed.
bool ParseWholeNumber16(const std::string& text, std::int16_t& value) {
  std::int32_t v = 0;
  if (!TryStrToLong(text, &v) || v < INT16_MIN || v > INT16_MAX) return false;
  value = static_cast<std::int16_t>(v);
  return true;
}

}  // namespace

std::int16_t ReadSpaceSize(ConsoleInput& input) {
  std::size_t bytes_left = kLongestAnswer;
  std::string answer;
  bool too_long = false;
  const auto next_byte = [&] {
    if (bytes_left-- == 0) FailInvalidSize(answer, true, false);
    return input.ReadByte();
  };
  int c = next_byte();
  while (IsAnswerBlank(c)) c = next_byte();
  while (c >= 0 && !IsAnswerBlank(c)) {
    if (answer.size() < kLongestNumberAnswer) {
      answer.push_back(static_cast<char>(c));
    } else {
      too_long = true;
    }
    c = next_byte();
  }
  while (c >= 0 && !IsLineEnd(c)) c = next_byte();
  if (c == '\r') next_byte();
  std::int16_t size = 0;
  if (answer.empty() || too_long || !ParseWholeNumber16(answer, size)) {
    FailInvalidSize(answer, too_long, c < 0);
  }
  return size;
}

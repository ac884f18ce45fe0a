#ifndef KT2QUOR_TEXT_NUMBER_TEXT_H_
#define KT2QUOR_TEXT_NUMBER_TEXT_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/powers_of_ten.h"
#include "text/text_length.h"

// The text of one number, written backwards from its last character and
// then appended to a line with its padding. Every number that the
// converter writes is built in one: integers, fixed point, exponent form.
// (Inline: a planet row writes a dozen numbers.)
class NumberText {
 public:
  // Room for the longest text before its padding: a sign, 36 whole digits,
  // the point and 18 decimals.
  static constexpr int kRoom = 64;

  NumberText() = default;
  NumberText(const NumberText&) = delete;
  NumberText& operator=(const NumberText&) = delete;

  void Prepend(char c) {
    char* const begin = begin_ - 1;
    *begin = c;
    begin_ = begin;
  }

  // Every digit of v, at least one: 1234 -> "1234", 0 -> "0".
  template <typename Unsigned>
  void PrependDigits(Unsigned v) {
    begin_ = WriteDigits(begin_, v);
  }
  // The same for the exact paths' wide values.
  void PrependDigits(Uint128 v);

  // Exactly `count` digits, the last ones of v, which are taken off v:
  // 1234 with count 3 writes "234" and leaves 1; 5 with count 3 writes
  // "005" and leaves 0.
  template <typename Unsigned>
  void PrependLastDigits(Unsigned& v, int count) {
    begin_ = WriteLastDigits(begin_, v, count);
  }

  // scaled / 10^places in fixed point, the whole part at least "0":
  // (1234, 2) -> "12.34", (5, 2) -> "0.05", (7, 0) -> "7".
  template <typename Unsigned>
  void PrependScaled(Unsigned scaled, int places) {
    char* begin = WriteLastDigits(begin_, scaled, places);
    if (places > 0) *--begin = '.';
    begin_ = WriteDigits(begin, scaled);
  }

  // whole, and `places` decimals of fraction < 10^places, in fixed point:
  // (true, 12, 5, 2) -> "-12.05".
  template <typename Whole>
  void PrependFixed(bool negative, Whole whole, std::uint64_t fraction,
                    int places) {
    if (places > 0) {
      PrependLastDigits(fraction, places);
      Prepend('.');
    }
    PrependDigits(whole);
    if (negative) Prepend('-');
  }

  std::string_view View() const {
    return std::string_view(begin_, static_cast<std::size_t>(end() - begin_));
  }

  // Appends the text to out after as many `fill` as bring it to `width`
  // (0 to 255) characters; a longer text is never cut.
  void AppendTo(std::string& out, int width, char fill) const {
    const std::string_view text = View();
    const auto w = static_cast<std::size_t>(
        std::clamp(width, 0, static_cast<int>(kMaxTextLength)));
    if (text.size() < w) out.append(w - text.size(), fill);
    out.append(text);
  }

 private:
  const char* end() const { return buffer_ + kRoom; }

  // These write before `begin` and return the new start. They take the
  // start as a value, not from begin_, which every character written could
  // change as far as the compiler knows, and which would be read again
  // after each.
  template <typename Unsigned>
  static char* WriteDigits(char* begin, Unsigned v) {
    do {
      *--begin = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    return begin;
  }

  template <typename Unsigned>
  static char* WriteLastDigits(char* begin, Unsigned& v, int count) {
    for (; count >= 1; --count, v /= 10) {
      *--begin = static_cast<char>('0' + v % 10);
    }
    return begin;
  }

  char buffer_[kRoom];
  char* begin_ = buffer_ + kRoom;
};

#endif  // KT2QUOR_TEXT_NUMBER_TEXT_H_

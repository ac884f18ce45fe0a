#include "text/input_report.h"

#include <algorithm>

#include "text/words.h"

namespace {

constexpr char kCtrlZ = 26;

// The first CR or LF at or after `from` before `end`, or `end`.
std::size_t LineEnd(std::string_view bytes, std::size_t from) {
  const char* begin = bytes.data() + from;
  const char* end = bytes.data() + bytes.size();
  return static_cast<std::size_t>(
      std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; }) -
      bytes.data());
}

}  // namespace

InputReport::InputReport(std::string bytes) : bytes_(std::move(bytes)) {
  std::string_view text = bytes_;
  text = text.substr(0, text.find(kCtrlZ));
  // About one line per 40 bytes in a report; reserving saves regrowth.
  lines_.reserve(text.size() / 32 + 1);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = LineEnd(text, start);
    lines_.push_back(Line{start, static_cast<std::uint8_t>(
                                     std::min(end - start, kMaxTextLength))});
    if (end == text.size()) break;
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
      ++start;
    }
  }
}

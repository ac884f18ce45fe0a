#include "text/input_report.h"

#include <algorithm>
#include <cstring>

#include "text/text_length.h"

namespace {

constexpr char kCtrlZ = 26;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Finds the line ends of a text in order: the next CR or LF at or after a
// place. Each of the two characters is looked for with memchr, and where
// the next one stands is kept until the search passes it, so the text is
// read once for each.
class LineEnds {
 public:
  explicit LineEnds(std::string_view text) : text_(text) {}

  // The first CR or LF at or after `from`, or the text's size.
  std::size_t From(std::size_t from) {
    return std::min(Next(cr_, from), Next(lf_, from));
  }

 private:
  struct Pending {
    char c;
    bool known = false;  // `at` is the first c at or after the last search
    std::size_t at = 0;
  };

  std::size_t Next(Pending& next, std::size_t from) {
    if (!next.known || next.at < from) {
      const void* found =
          std::memchr(text_.data() + from, next.c, text_.size() - from);
      next.at = found == nullptr
                    ? text_.size()
                    : static_cast<std::size_t>(static_cast<const char*>(found) -
                                               text_.data());
      next.known = true;
    }
    return next.at;
  }

  std::string_view text_;
  Pending cr_{'\r'};
  Pending lf_{'\n'};
};

}  // namespace

InputReport::InputReport(LargeBytes bytes) : bytes_(std::move(bytes)) {
  std::string_view text = TextOf(bytes_);
  text = text.substr(0, text.find(kCtrlZ));
  ends_inside_line_ =
      !text.empty() && text.back() != '\r' && text.back() != '\n';
  // About one line per 40 bytes in a report. Room for one per 32 spares
  // the table's regrowth, which holds the old room and the new at once.
  lines_.reserve(text.size() / 32 + 1);
  LineEnds line_ends(text);
  std::size_t start =
      text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (start < text.size()) {
    const std::size_t end = line_ends.From(start);
    lines_.push_back(Line{start, std::min(end - start, kMaxTextLength)});
    if (end == text.size()) break;
    start = end + 1;
    if (text[end] == '\n') continue;
    // A run of CRs followed by an LF is one line end, as a report whose
    // CR LF became CR CR LF on its way has it. Without the LF each CR ends
    // a line: those after the first end empty lines.
    std::size_t after_crs = start;
    while (after_crs < text.size() && text[after_crs] == '\r') ++after_crs;
    if (after_crs < text.size() && text[after_crs] == '\n') {
      start = after_crs + 1;
    } else {
      for (; start < after_crs; ++start) lines_.push_back(Line{start, 0});
    }
  }
  // A byte order mark alone is no line.
  if (lines_.empty()) ends_inside_line_ = false;
}

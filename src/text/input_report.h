#ifndef KT2QUOR_TEXT_INPUT_REPORT_H_
#define KT2QUOR_TEXT_INPUT_REPORT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/large_block.h"

// The largest report a run reads: 128 MiB. A game holds at most 31,000
// planets, so a real report is a few MiB; a larger file (or an endless
// device) is refused before it fills the memory.
inline constexpr std::size_t kLargestReport = std::size_t{128} << 20;

// The input report, held in memory as one buffer with the place of each
// line in it, and the one read position that every section shares. A line
// ends at CR LF, at CR or at a lone LF; a run of CRs followed by an LF
// (CR CR LF) is one line end, and CRs not followed by one each end a line.
// A Ctrl-Z ends the input; only the first 255 characters of a longer line
// are kept. A UTF-8 byte order mark
// (EF BB BF) at the very start, as some editors save one, is no part of
// the first line. Reading at the end gives empty lines. Rewinding and
// reading are O(1), and a line read stays valid as long as the report
// does.
class InputReport {
 public:
  InputReport() = default;
  explicit InputReport(LargeBytes bytes);
  InputReport(InputReport&&) = default;
  InputReport& operator=(InputReport&&) = default;

  // The next line, or an empty line when none is left.
  std::string_view ReadLine() {
    if (next_ >= lines_.size()) return {};
    const Line line = lines_[next_++];
    return std::string_view(bytes_.data() + line.start, line.length);
  }
  // The number of the line that ReadLine gave last, counting from 0; only
  // meaningful once a line that exists has been read.
  std::size_t LastLineNumber() const { return next_ - 1; }
  // True when every line has been read (as after reading the last one).
  bool AtEnd() const { return next_ >= lines_.size(); }
  void Rewind() { next_ = 0; }

  std::size_t LineCount() const { return lines_.size(); }
  // The bytes the report was made from, all of them.
  std::string_view Bytes() const { return TextOf(bytes_); }

  // True when the input (up to its first Ctrl-Z, or the file's end) has a
  // last line with no line end after it, as a report cut short in
  // transfer usually has: that line is line LineCount(), counting from 1.
  bool EndsInsideLine() const { return ends_inside_line_; }

 private:
  // 8 bytes a line: the table of a large report stays small.
  struct Line {
    std::uint64_t start : 56;
    std::uint64_t length : 8;  // at most 255
  };

  LargeBytes bytes_;
  LargeVector<Line> lines_;
  std::size_t next_ = 0;
  bool ends_inside_line_ = false;
};

#endif  // KT2QUOR_TEXT_INPUT_REPORT_H_

#ifndef KT2QUOR_TEXT_INPUT_REPORT_H_
#define KT2QUOR_TEXT_INPUT_REPORT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The input report, held in memory as its lines, with the one read position
// that every section shares. A line ends at CR LF, at CR or at a lone LF; a
// Ctrl-Z ends the input; only the first 255 characters of a longer line are
// kept. Reading at the end gives empty lines. Rewinding and reading are O(1).
class InputReport {
 public:
  InputReport() = default;
  explicit InputReport(std::string_view bytes);

  // The next line, or an empty line when none is left.
  const std::string& ReadLine();
  // True when every line has been read (as after reading the last one).
  bool AtEnd() const { return next_ >= lines_.size(); }
  void Rewind() { next_ = 0; }

  std::size_t LineCount() const { return lines_.size(); }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

#endif  // KT2QUOR_TEXT_INPUT_REPORT_H_

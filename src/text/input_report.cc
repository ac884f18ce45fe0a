#include "text/input_report.h"

#include "text/words.h"

namespace {

constexpr char kCtrlZ = 26;

}  // namespace

InputReport::InputReport(std::string_view bytes) {
  std::string line;
  std::size_t i = 0;
  bool open = false;  // a line has begun that no line end closed yet
  while (i < bytes.size() && bytes[i] != kCtrlZ) {
    char c = bytes[i++];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i < bytes.size() && bytes[i] == '\n') ++i;
      lines_.push_back(line);
      line.clear();
      open = false;
      continue;
    }
    if (line.size() < kMaxTextLength) line.push_back(c);
    open = true;
  }
  if (open) lines_.push_back(line);
}

const std::string& InputReport::ReadLine() {
  static const std::string kEmpty;
  if (next_ >= lines_.size()) return kEmpty;
  return lines_[next_++];
}

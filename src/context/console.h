#ifndef KT2QUOR_CONTEXT_CONSOLE_H_
#define KT2QUOR_CONTEXT_CONSOLE_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

// The user's console: progress on standard output and error lines on
// standard error after the progress written so far. A console line ends
// with "\n". No other code prints.
//
// Progress is held for a moment and written in pieces of up to 64 KiB:
// never longer than 40 ms (a person sees no lag), so a run over a large
// report does not make one system call per planet row. Flush writes it out at
// once; the run calls it before it waits for the user or for a slow file
// operation, and an error line and the end of the run flush as well.
class Console {
 public:
  Console(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console() { Flush(); }

  void Write(std::string_view text);
  void WriteLine(std::string_view text);  // text and a line end
  void ErrorLine(std::string_view text);  // on standard error
  void Flush();

 private:
  void WriteSoon();

  std::ostream& out_;
  std::ostream& err_;
  std::string held_;
  bool holding_ = false;
  std::int64_t held_since_ms_ = 0;  // when the oldest held byte came
};

#endif  // KT2QUOR_CONTEXT_CONSOLE_H_

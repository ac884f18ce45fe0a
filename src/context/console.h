#ifndef KT2QUOR_CONTEXT_CONSOLE_H_
#define KT2QUOR_CONTEXT_CONSOLE_H_

#include <ostream>
#include <string_view>

// The user's console: progress on standard output, shown at once, and error
// lines on standard error after the progress written so far. A console line
// ends with "\n". No other code prints.
class Console {
 public:
  Console(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  void Write(std::string_view text);
  void WriteLine(std::string_view text);  // text and a line end
  void ErrorLine(std::string_view text);  // on standard error

 private:
  std::ostream& out_;
  std::ostream& err_;
};

#endif  // KT2QUOR_CONTEXT_CONSOLE_H_

#ifndef KT2QUOR_CONTEXT_CONSOLE_INPUT_H_
#define KT2QUOR_CONTEXT_CONSOLE_INPUT_H_

#include <string>
#include <string_view>

// What the user types; only the interactive build of the planet store
// asks. A read that fails (an error, not the end of the input) ends the
// run with FailIo naming "standard input".
class ConsoleInput {
 public:
  virtual ~ConsoleInput() = default;
  // One key without echo (one byte when the input is no terminal); -1 at
  // the end of the input.
  virtual int ReadKey() = 0;
  // One byte of a typed line; -1 at the end of the input.
  virtual int ReadByte() = 0;
};

// The process's standard input.
class StandardConsoleInput : public ConsoleInput {
 public:
  int ReadKey() override;
  int ReadByte() override;
};

// Console input from a text, for tests and the fuzzer. With `error` set,
// the read after the text fails with that error number instead of meeting
// the end.
class ScriptedConsoleInput : public ConsoleInput {
 public:
  explicit ScriptedConsoleInput(std::string bytes, int error = 0)
      : bytes_(std::move(bytes)), error_(error) {}
  int ReadKey() override { return ReadByte(); }
  int ReadByte() override;
  // What has not been read yet.
  std::string_view Unread() const {
    return std::string_view(bytes_).substr(next_);
  }

 private:
  std::string bytes_;
  int error_;
  std::size_t next_ = 0;
};

// The name that a failed read of the console input is reported under.
inline constexpr char kStandardInputName[] = "standard input";

#endif  // KT2QUOR_CONTEXT_CONSOLE_INPUT_H_

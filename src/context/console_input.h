#ifndef KT2QUOR_CONTEXT_CONSOLE_INPUT_H_
#define KT2QUOR_CONTEXT_CONSOLE_INPUT_H_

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

// The name that a failed read of the console input is reported under.
inline constexpr char kStandardInputName[] = "standard input";

#endif  // KT2QUOR_CONTEXT_CONSOLE_INPUT_H_

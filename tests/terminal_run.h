#ifndef KT2QUOR_TESTS_TERMINAL_RUN_H_
#define KT2QUOR_TESTS_TERMINAL_RUN_H_

// The built kt2quor on a pseudo-terminal of its own, run as a shell with job
// control runs a command: in a process group of its own that has the
// terminal, in the current folder, with its standard output and error sent
// to files beside that folder (so that the terminal shows only the echo of
// what is typed, and the folder holds only what kt2quor makes).
// Stopped (Ctrl+Z), it is continued at once, as `fg` does, after the shell
// has set the terminal to its own modes meanwhile. When it has ended, the
// shell notes the terminal's modes as it left them and reads whatever it
// left unread. Linux only.

#ifdef __linux__

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class TerminalRun {
 public:
  // Starts kt2quor with `args`, `typed_ahead` already typed on the
  // terminal before it starts.
  explicit TerminalRun(const std::vector<std::string>& args,
                       const std::string& typed_ahead = "");
  ~TerminalRun();
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  // Waits up to 10 s until the terminal is in single-key mode (no line
  // mode), or back in line mode.
  bool WaitForKeyMode(bool single_key);
  // Types `bytes` on the terminal, in one piece.
  bool Type(const std::string& bytes);
  // Waits up to 10 s until the shell has continued kt2quor after a stop.
  bool WaitForContinue();
  // Sends kt2quor a signal, as `kill` does.
  void Signal(int signal_number);

  struct Ended {
    bool ended = false;  // false: kt2quor did not end within 10 s
    int status = -1;     // the exit status, or 1000 + the signal that ended it
    std::string out, err;
    std::string unread;  // the terminal's input left after it
    std::string modes;   // "ICANON ECHO" with line mode and echo both on
  };
  // Waits up to 10 s for kt2quor to end.
  Ended Finish();

 private:
  std::filesystem::path console_;  // where the shell keeps its files
  int terminal_ = -1;
  pid_t shell_ = -1;
};

#endif  // __linux__

#endif  // KT2QUOR_TESTS_TERMINAL_RUN_H_

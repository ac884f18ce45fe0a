#ifndef KT2QUOR_TESTS_CONVERTER_PROCESS_H_
#define KT2QUOR_TESTS_CONVERTER_PROCESS_H_

// The built converter (KT2QUOR_BINARY) run as a real process in the current
// folder, for the tests that need one: several runs at once, a run held at
// a question, killed, or limited by the system. POSIX only.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "test_files.h"

using Clock = std::chrono::steady_clock;

// How long a child may take to reach a point before the test gives up on
// it: a guard against hanging, far above any real run.
inline constexpr auto kPatience = std::chrono::seconds(30);

// The interactive build's answers: a key that goes on, then the space
// size 40. A run that asks nothing leaves them unread.
inline const std::string kAnswers = "y\n40\n";

// The converted reports' temporary files (kt2quor-*.tmp) among `files`,
// which only a killed run leaves: each is checked to hold the start of
// `whole`, the report of an uninterrupted run, as `shown` shows a report
// (as its bytes, when not given).
std::vector<std::string> LeftoverReports(
    const std::map<std::string, std::string>& files, const std::string& whole,
    const std::string& what,
    const std::function<std::string(const std::string&)>& shown = {});

// Writes all of `bytes` to `fd`, or as much as it takes.
void WriteAll(int fd, const std::string& bytes);

// How a child is started: which program, under which command (such as
// strace and its options, which then runs the program), and what the child
// does just before the program starts (to set a limit, say).
struct ChildSetup {
  std::string program = KT2QUOR_BINARY;
  std::vector<std::string> wrapper;
  bool ignore_hangup = false;
  std::function<void()> before_exec;
};

// The converter as a child process in the current folder. Its console input
// is a pipe this side writes; standard output and error come back through
// pipes. The three interrupts and SIGPIPE start at their default actions,
// unless `ignore_hangup`, as under nohup. `before_exec`, when given, runs
// in the child just before the converter starts (to set a limit, say).
class Converter {
 public:
  explicit Converter(const std::vector<std::string>& args,
                     bool ignore_hangup = false,
                     const std::function<void()>& before_exec = {})
      : Converter(args, Setup(ignore_hangup, before_exec)) {}
  Converter(const std::vector<std::string>& args, const ChildSetup& setup);
  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  pid_t pid() const { return pid_; }
  const std::string& out() const { return out_text_; }
  const std::string& err() const { return err_text_; }

  // Reads standard output until it ends with `text`.
  bool ReadUntil(const std::string& text);

  // Types `bytes` and ends the console input.
  void Answer(const std::string& bytes);

  // Waits for the end: the exit status, or 1000 + the signal that ended it.
  int Wait();

  // True once the process has ended (reaped by Wait then).
  bool HasEnded();

 private:
  static bool ReadSome(int fd, std::string& text);
  static ChildSetup Setup(bool ignore_hangup,
                          const std::function<void()>& before_exec) {
    ChildSetup setup;
    setup.ignore_hangup = ignore_hangup;
    setup.before_exec = before_exec;
    return setup;
  }

  pid_t pid_ = -1;
  int input_ = -1;
  int out_ = -1;
  int err_ = -1;
  bool ended_ = false;
  int status_ = -1;
  std::string out_text_;
  std::string err_text_;
};

// A whole run with the answers typed at once.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunToEnd(const std::vector<std::string>& args,
                 const std::string& answers = kAnswers);

#endif  // KT2QUOR_TESTS_CONVERTER_PROCESS_H_

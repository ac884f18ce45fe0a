/*
 * Runs programs under strace to find which calls of a system call touch a given file, and builds
 * the command lines that make one such call fail or bring a signal. A test can first ask whether
 * strace works here, then take a call number from a traced run and pass it as `when` to an
 * injection. Both sides count calls from 1, which is what lets the number carry over.
 */
#include "strace_faults.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "converter_process.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// strace and the options that every traced run shares: a sanitized
// program's leak check, which cannot work under a tracer, left out.
std::vector<std::string> Strace() {
  // The caller's options stay in front: the sanitizer lets a later setting win, so detect_leaks=0
  // holds even if they turn it on.
  const char* const options = std::getenv("ASAN_OPTIONS");
  const std::string asan = options == nullptr ? "" : std::string(options) + ":";
  return {"strace", "-qq", "-E", "ASAN_OPTIONS=" + asan + "detect_leaks=0"};
}

}  // namespace

bool StraceRuns(std::string& why) {
  // Worked out on the first call only; later calls reuse the answer without starting strace again.
  static const std::string reason = [] {
    const int status =
        std::system("strace -qq -o /dev/null true >/dev/null 2>&1");
    if (status == -1 || !WIFEXITED(status)) return std::string("no shell");
    // 127 is the shell's status for a command it cannot find.
    if (WEXITSTATUS(status) == 127) return std::string("strace is missing");
    if (WEXITSTATUS(status) != 0) {
      return std::string("strace cannot trace here (ptrace not permitted)");
    }
    return std::string();
  }();
  why = reason;
  return reason.empty();
}

std::vector<int> CallNumbers(const std::string& program,
                             const std::vector<std::string>& args,
                             const std::string& input,
                             const std::string& syscall,
                             const std::string& marker,
                             const std::vector<std::string>& faults) {
  // The log goes beside the folder, which holds only what the run makes.
  std::string log =
      (fs::temp_directory_path() / "kt2quor-strace-XXXXXX").string();
  // Fills in the X's of `log` and creates the file; strace opens it by name, so the descriptor is
  // not needed.
  const int fd = mkstemp(log.data());
  if (fd < 0) return {};
  close(fd);
  ChildSetup setup;
  setup.program = program;
  setup.wrapper = Strace();
  // strace injects only into the calls it traces: those of the faults too.
  std::string traced = syscall;
  for (const std::string& option : faults) {
    // From "inject=write:error=EIO:when=3" this takes "write": 7 characters are skipped and the
    // colon is at 12, so 5 are kept. Other options, such as "-e", add nothing.
    if (option.starts_with("inject=")) {
      traced += "," + option.substr(7, option.find(':') - 7);
    }
  }
  // With -y strace prints the path behind each descriptor, so `marker` can be a file name even for
  // calls that take only a descriptor.
  setup.wrapper.insert(setup.wrapper.end(),
                       {"-y", "-e", "trace=" + traced, "-o", log});
  setup.wrapper.insert(setup.wrapper.end(), faults.begin(), faults.end());
  {
    // The run has ended before the log is read below.
    Converter run(args, setup);
    run.Answer(input);
    run.Wait();
  }
  std::vector<int> numbers;
  std::istringstream lines(ReadBytes(log));
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // The bracket keeps "open" from matching "openat", and calls traced only for the faults are
    // passed over.
    if (!line.starts_with(syscall + "(")) continue;
    // Counted before the marker is looked for: if only the second of three calls shows it, the
    // result is {2}.
    ++number;
    if (line.find(marker) != std::string::npos) numbers.push_back(number);
  }
  fs::remove(log);
  return numbers;
}

namespace {

// strace doing `what` ("error=EIO", "signal=SIGKILL") at call number `when`
// of `syscall`.
std::vector<std::string> Injection(const std::string& syscall, int when,
                                   const std::string& what) {
  std::vector<std::string> command = Strace();
  // Gives, for example, "inject=write:error=EIO:when=3", which hits the third write alone. The
  // trace goes to /dev/null, as strace would otherwise write it to the standard error it shares
  // with the program.
  command.insert(command.end(), {"-o", "/dev/null", "-e",
                                 "inject=" + syscall + ":" + what +
                                     ":when=" + std::to_string(when)});
  return command;
}

}  // namespace

// The chosen call is not carried out; the program only sees it fail with `error`, a name such as
// "EIO".
std::vector<std::string> FaultInjection(const std::string& syscall, int when,
                                        const std::string& error) {
  return Injection(syscall, when, "error=" + error);
}

std::vector<std::string> SignalInjection(const std::string& syscall, int when,
                                         const std::string& signal) {
  return Injection(syscall, when, "signal=" + signal);
}

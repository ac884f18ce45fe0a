#ifndef KT2QUOR_TESTS_EDGE_RUNNERS_H_
#define KT2QUOR_TESTS_EDGE_RUNNERS_H_

// The rows of the system-edge table and the ways a row runs the built
// program: plainly, in bounded memory, under a file-size limit, signalled
// at the key question, with system calls made to fail through strace, or
// on a terminal. Each way lays the row's folder out afresh for every run.

#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "edge_runs.h"
#include "terminal_run.h"

// What a run leaves of the store or of the output report: what the run
// before left (nothing, or the earlier report); what an uninterrupted run
// leaves; for the store, each record as one or the other (a save that
// stopped at the limit); for the report, the uninterrupted one as far as
// it was written; the file whole as the run before left it or as an
// uninterrupted run leaves it, never a mix (a run killed at its end).
enum class Left {
  kAsBefore,
  kAsUninterrupted,
  kSavedInPart,
  kAsFarAsWritten,
  kOneOrTheOther
};

struct EdgeCase;
// Runs the row's program once, or once per fault, each time in a folder
// laid out afresh, and hands each outcome to `check` while in that folder.
using Check =
    std::function<void(const FolderContents& before, const EdgeOutcome& run,
                       const std::string& label)>;
using Runner = std::function<void(const EdgeCase&, const Check&)>;

struct EdgeCase {
  const char* name;
  Before before;
  std::function<void()> also;  // more files, laid out after `before`
  std::vector<std::string> args;
  std::string answers;  // the console input (the interactive build's)
  Runner run;
  int status;  // 1000 + the signal that ends it
  std::string err;
  Left store;
  Left report;
  const char* output = "";  // the output report's name, if any
  bool needs_strace = false;
  // The largest file the row makes (a sparse one takes no room): under a
  // lower file-size limit the row is skipped.
  std::uintmax_t needs_file_size = 0;
  // A run that SIGKILL ends may leave a temporary file: the store's
  // build's, or the converted report's, whole or as far as it was written.
  bool may_leave_temporary_files = false;
};

constexpr std::size_t kMostMemory = std::size_t{1} << 30;  // 1 GiB

// A failing row is named, not dumped as bytes.
void PrintTo(const EdgeCase& c, std::ostream* out);

// The program as given, its child set up by `before_exec`.
Runner Plain(std::function<void()> before_exec = {},
             std::string program = KT2QUOR_BINARY, std::size_t most_memory = 0);
Runner BoundedInMemory(std::string program = KT2QUOR_BINARY);
// A file-size limit, with SIGXFSZ at its default: only the converter's own
// handling keeps it from ending the process.
Runner FileSizeLimited(rlim_t bytes);
// Held at the key question (its console input a pipe kept open), then
// sent `signal_number`; no core file is left.
Runner SignalledAtTheQuestion(int signal_number);
// Each call of each of `syscalls` whose traced line holds `marker` made
// to fail with EIO, one run per call.
Runner EachCallFailing(std::vector<std::string> syscalls, std::string marker);
// The signal `signal` ("SIGKILL", "SIGTERM") sent as each call that
// EachCallFailing picks begins, one run per call.
Runner SignalledAtEachCall(std::vector<std::string> syscalls,
                           std::string marker, std::string signal);
// Call `nth` (from 0; from -1, the last, backwards) of those that
// EachCallFailing picks, failing with
// `error`: of the first of `syscalls` that the program makes (a status
// call is newfstatat on some systems, fstat on others).
Runner NthCallFailing(std::vector<std::string> syscalls, std::string marker,
                      int nth, std::string error = "EIO");
// On a terminal: `play` types and waits as a player would.
Runner OnTerminal(std::function<void(TerminalRun&)> play,
                  std::string typed_ahead = "");

void TypeKeyThenSize(TerminalRun& terminal, const std::string& key);
// A file `name` of `size` bytes, all zero and taking no room on the disk
// (the row's needs_file_size).
std::function<void()> Sparse(std::string name, std::uintmax_t size);
void StdoutToClosedPipe();
void StdoutToFullDisk();

#endif  // KT2QUOR_TESTS_EDGE_RUNNERS_H_

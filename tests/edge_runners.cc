/*
 * Builds the Runner closures that table rows hold, each called later with a row and the check for
 * its outcomes. The checked runs go through InFreshFolder, which lays out the folder, records its
 * contents, starts the program and hands the outcome on. The strace runners first make a probe run
 * in a folder of its own to find the matching calls, then run again with a fault at a chosen call
 * number. This relies on the program making the same calls in the same order from the same start.
 */
#include "edge_runners.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "strace_faults.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// The contents are recorded after `also` has added its files and before the program starts, so the
// check sees only the run's own changes. `scratch` lives until the check returns, which keeps the
// folder there to be read.
void InFreshFolder(const EdgeCase& c, const Check& check,
                   const std::function<EdgeOutcome()>& run,
                   const std::string& label = "") {
  ScratchFolder scratch;
  LayOut(c.before);
  if (c.also) c.also();
  const FolderContents before = EdgeContents();
  check(before, run(), label);
}

}  // namespace

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

Runner Plain(std::function<void()> before_exec, std::string program,
             std::size_t most_memory) {
  // Captures by copy, because the closure outlives this function's parameters. The inner lambda
  // may capture by reference, as it has finished before InFreshFolder returns.
  return [=](const EdgeCase& c, const Check& check) {
    InFreshFolder(c, check, [&] {
      ChildSetup setup;
      setup.program = program;
      setup.before_exec = before_exec;
      return RunChild(c.args, c.answers, setup, most_memory);
    });
  };
}

Runner BoundedInMemory(std::string program) {
  return Plain({}, program, kMostMemory);
}

Runner FileSizeLimited(rlim_t bytes) {
  return Plain([bytes] {
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
}

Runner SignalledAtTheQuestion(int signal_number) {
  return [=](const EdgeCase& c, const Check& check) {
    InFreshFolder(c, check, [&] {
      Converter run(c.args, false, [] {
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
      });
      // Waiting for this text pins the moment of the signal, which could otherwise arrive while
      // the program is still starting.
      EXPECT_TRUE(run.ReadUntil("To stop and switch reports now press ESC\n"));
      kill(run.pid(), signal_number);
      return OutcomeOf(run);
    });
  };
}

namespace {

// One run per call of each of `syscalls` whose traced line holds `marker`,
// the strace of `injection` (given the call and its number) doing
// something to that call.
Runner EachCall(std::vector<std::string> syscalls, std::string marker,
                std::function<std::vector<std::string>(const std::string&, int)>
                    injection) {
  return [=](const EdgeCase& c, const Check& check) {
    int faults = 0;
    for (const std::string& syscall : syscalls) {
      std::vector<int> calls;
      {
        ScratchFolder probe;
        LayOut(c.before);
        calls = CallNumbers(KT2QUOR_BINARY, c.args, c.answers, syscall, marker);
      }
      // If calls 3 and 5 of one system call match and call 2 of the next, three runs follow, each
      // in its own folder and labelled with its call.
      for (const int when : calls) {
        ++faults;
        const std::string label = syscall + " call " + std::to_string(when);
        InFreshFolder(
            c, check,
            [&] {
              ChildSetup setup;
              setup.wrapper = injection(syscall, when);
              return RunChild(c.args, c.answers, setup);
            },
            label);
      }
    }
    // With no match the loops would check nothing and the row would pass.
    EXPECT_GT(faults, 0) << "no call of " << marker << " was found";
  };
}

}  // namespace

Runner EachCallFailing(std::vector<std::string> syscalls, std::string marker) {
  return EachCall(syscalls, marker, [](const std::string& syscall, int when) {
    return FaultInjection(syscall, when, "EIO");
  });
}

Runner SignalledAtEachCall(std::vector<std::string> syscalls,
                           std::string marker, std::string signal) {
  return EachCall(syscalls, marker,
                  [signal](const std::string& syscall, int when) {
                    return SignalInjection(syscall, when, signal);
                  });
}

Runner NthCallFailing(std::vector<std::string> syscalls, std::string marker,
                      int nth, std::string error) {
  return [=](const EdgeCase& c, const Check& check) {
    std::string syscall;
    std::vector<int> calls;
    // Stops at the first name with a match, so `syscall` still holds that name for the injection
    // below.
    for (std::size_t i = 0; i < syscalls.size() && calls.empty(); ++i) {
      ScratchFolder probe;
      LayOut(c.before);
      syscall = syscalls[i];
      calls = CallNumbers(KT2QUOR_BINARY, c.args, c.answers, syscall, marker);
    }
    const int size = static_cast<int>(calls.size());
    // With four matches, -1 becomes index 3 and -4 becomes 0; -5 and 4 fall outside and end the
    // row before its checked run.
    const int index = nth < 0 ? size + nth : nth;
    ASSERT_TRUE(index >= 0 && index < size) << marker;
    InFreshFolder(c, check, [&] {
      ChildSetup setup;
      setup.wrapper = FaultInjection(
          syscall, calls[static_cast<std::size_t>(index)], error);
      return RunChild(c.args, c.answers, setup);
    });
  };
}

Runner OnTerminal(std::function<void(TerminalRun&)> play,
                  std::string typed_ahead) {
  return [=](const EdgeCase& c, const Check& check) {
    InFreshFolder(c, check, [&] {
      TerminalRun terminal(c.args, typed_ahead);
      play(terminal);
      const TerminalRun::Ended end = terminal.Finish();
      EXPECT_TRUE(end.ended);
      return EdgeOutcome{end.status, end.out, end.err, end.unread, end.modes};
    });
  };
}

void TypeKeyThenSize(TerminalRun& terminal, const std::string& key) {
  // The `&&` holds the typing back unless the wait before it succeeded.
  EXPECT_TRUE(terminal.WaitForKeyMode(true) && terminal.Type(key));
  EXPECT_TRUE(terminal.WaitForKeyMode(false) && terminal.Type("40\n"));
}

std::function<void()> Sparse(std::string name, std::uintmax_t size) {
  return [=] {
    // resize_file needs an existing file, so an empty one is written first and then lengthened.
    WriteBytes(name, "");
    fs::resize_file(name, size);
  };
}

void StdoutToClosedPipe() { ToClosedPipe(STDOUT_FILENO); }
void StdoutToFullDisk() { ToFile(STDOUT_FILENO, "/dev/full"); }

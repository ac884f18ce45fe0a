// The built kt2quor answering the interactive build through a real pipe and
// a real terminal: each key and each answer line is read whole, and what
// follows stays unread for whoever reads the console next (the shell).

#ifdef __linux__

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "planets/store_dump.h"
#include "terminal_run.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// A turn-3 report with no store beside it: the build asks. Its expected
// results are those of the case folder, typed "y40".
const fs::path kCase =
    fs::path(KT2QUOR_E2E_CASES) / "store_built_from_later_turn";

struct Finished {
  int status = -1;
  std::string out, err;
  std::string unread;  // the console input left after the run
};

void PutReport() { fs::copy_file(kCase / "in" / "kt003.rep", "kt003.rep"); }

// Where the console's output goes: a folder of its own, so that the game
// folder (the current one) holds only the report and what kt2quor makes.
fs::path ConsoleFolder() {
  const fs::path folder = fs::absolute("console");
  fs::create_directory(folder);
  return folder;
}

// In a child: standard output and error to files in `console_folder`, then
// kt2quor on the report.
[[noreturn]] void ExecConverter(const fs::path& console_folder) {
  const int out = open((console_folder / "out").c_str(),
                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open((console_folder / "err").c_str(),
                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  execl(KT2QUOR_BINARY, "kt2quor", "kt003.rep", static_cast<char*>(nullptr));
  _exit(127);
}

int ExitStatus(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

// The checks both ways share: a finished build shows what the case folder
// expects and leaves its store; a stopped one leaves no store.
void ExpectBuildResult(const Finished& run, int status, const std::string& in) {
  EXPECT_EQ(status, run.status) << "case " << in;
  if (status != 0) {
    EXPECT_FALSE(fs::exists("duo.mkt")) << "case " << in;
    return;
  }
  EXPECT_EQ(ReadBytes(kCase / "stdout"), run.out) << "case " << in;
  EXPECT_EQ("", run.err) << "case " << in;
  std::string dump;
  EXPECT_TRUE(DumpPlanetStore(ReadBytes("duo.mkt"), dump)) << "case " << in;
  EXPECT_EQ(ReadBytes(kCase / "out" / "duo.mkt.dump"), dump) << "case " << in;
}

// kt2quor with standard input from a pipe that the test still holds open
// for reading, so that whatever kt2quor did not read can be read after it.
Finished RunWithPipedInput(const std::string& typed) {
  const fs::path console_path = ConsoleFolder();
  PutReport();
  int pipe_ends[2];
  Finished run;
  if (pipe(pipe_ends) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_ends[0], STDIN_FILENO);
    close(pipe_ends[1]);
    ExecConverter(console_path);
  }
  if (write(pipe_ends[1], typed.data(), typed.size()) ==
      static_cast<ssize_t>(typed.size())) {
    close(pipe_ends[1]);
  }
  int wait_status = 0;
  waitpid(child, &wait_status, 0);
  run.status = ExitStatus(wait_status);
  char buffer[256];
  ssize_t n;
  while ((n = read(pipe_ends[0], buffer, sizeof buffer)) > 0) {
    run.unread.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_ends[0]);
  run.out = ReadBytes(console_path / "out");
  run.err = ReadBytes(console_path / "err");
  return run;
}

TEST(ConsoleThroughPipe, FirstByteIsTheKeyAndTheNextLineTheSize) {
  struct Case {
    std::string typed;
    int status;
    std::string unread;
  };
  const Case cases[] = {
      {"x\n40 90\nnext line\n", 0, "next line\n"},
      {"x40\r\nnext", 0, "next"},
      {"x\n\n  40\n\n", 0, "\n"},
      {"\x1b[A\n40\n", 4, "[A\n40\n"},  // a pipe sends bytes, not keys
      {"x\nabc 90\nnext\n", 106, "next\n"},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    const Finished run = RunWithPipedInput(c.typed);
    ExpectBuildResult(run, c.status, c.typed);
    EXPECT_EQ(c.unread, run.unread) << "case " << c.typed;
  }
}

// kt2quor on a terminal: `key` is sent in one piece once kt2quor waits in
// single-key mode, and `late` 50 ms after it: halfway through the time a
// key's bytes may take, long after kt2quor is back in line mode once a key
// has ended (a key's last byte that a slow link holds back, or an answer
// typed at once). `line`, when not empty, once it is back in line mode.
Finished RunOnTerminal(const std::string& key, const std::string& late,
                       const std::string& line) {
  PutReport();
  TerminalRun terminal({"kt003.rep"});
  bool sent = terminal.WaitForKeyMode(true) && terminal.Type(key);
  if (sent && !late.empty()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sent = terminal.Type(late);
  }
  if (sent && !line.empty()) {
    sent = terminal.WaitForKeyMode(false) && terminal.Type(line);
  }
  EXPECT_TRUE(sent) << "case " << key;
  const TerminalRun::Ended end = terminal.Finish();
  EXPECT_TRUE(end.ended) << "case " << key;
  Finished run;
  run.status = end.status;
  run.out = end.out;
  run.err = end.err;
  run.unread = end.unread;
  return run;
}

// Keys as terminals send them, each in one piece or with its last byte
// late: every one of them is one key that goes on to the size question,
// except the lone ESC of the Esc key. The typed line is read whole, also
// when typed right after the key; the shell finds nothing left.
TEST(ConsoleOnTerminal, ReadsEachKeyAndTheAnswerLineWhole) {
  struct Case {
    std::string key;
    int status;
    std::string late = "";  // typed 50 ms after the key
    std::string line = "40 90\n";
  };
  const Case cases[] = {
      {"y", 0},                 // a letter
      {"\x1b[A", 0},            // arrow up
      {"\x1b[15~", 0},          // F5
      {"\x1bOP", 0},            // F1
      {"\x1b[[A", 0},           // F1 on the Linux console
      {"\x1b[1;5C", 0},         // Ctrl and arrow right
      {"\x1bx", 0},             // Alt and x
      {"\x1b\x1b[A", 0},        // Alt and arrow up
      {"\xc3\xa9", 0},          // e acute in UTF-8
      {"\x1b", 4, "", ""},      // Esc
      {"\x1b\x1b", 4, "", ""},  // Esc, twice in a hurry
      {"\x1b[[", 0, "A"},       // F1 on the Linux console, its A late
      {"y", 0, "40 90\n", ""},  // the answer typed at once after the key
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    const Finished run = RunOnTerminal(c.key, c.late, c.line);
    ExpectBuildResult(run, c.status, c.key + c.late);
    if (c.status == 4) {
      EXPECT_EQ(
          "Ok\nkt2quor: kt003.rep: Esc was pressed at the question; no "
          "planet store was made: convert the game's turn-0 report first, or "
          "run again and answer the two questions\n",
          run.err)
          << "case " << c.key;
    }
    EXPECT_EQ("", run.unread) << "case " << c.key;
  }
}

// Ctrl+C while the build waits for its key, with the terminal in
// single-key mode and without echo: the build ends by the interrupt, takes
// its temporary file with it, and gives the terminal back as it found it.
TEST(ConsoleOnTerminal, CtrlCAtTheKeyQuestionGivesTheTerminalBack) {
  ScratchFolder scratch;
  PutReport();
  TerminalRun terminal({"kt003.rep"});
  ASSERT_TRUE(terminal.WaitForKeyMode(true));
  ASSERT_TRUE(terminal.Type("\x03"));
  const TerminalRun::Ended end = terminal.Finish();
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(1000 + SIGINT, end.status);
  EXPECT_EQ("ICANON ECHO", end.modes);
  EXPECT_EQ(std::set<std::string>{"kt003.rep"}, FolderEntries());
}

}  // namespace

#endif  // __linux__

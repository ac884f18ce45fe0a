// The built kt2quor answering the interactive build through a real pipe and
// a real terminal: each key and each answer line is read whole, and what
// follows stays unread for whoever reads the console next (the shell).

#ifdef __linux__

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "planets/store_dump.h"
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

// Kills and reaps the terminal's child when a run goes wrong, and closes
// the terminal, which hangs up on kt2quor should it still wait there.
struct TerminalSession {
  int terminal = -1;
  pid_t child = -1;
  ~TerminalSession() {
    if (child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    if (terminal >= 0) close(terminal);
  }
};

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

bool WaitForKeyMode(int terminal, bool single_key) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(10);
  termios t;
  while (std::chrono::steady_clock::now() < deadline) {
    if (tcgetattr(terminal, &t) == 0 && !(t.c_lflag & ICANON) == single_key) {
      return true;
    }
    usleep(1000);
  }
  return false;
}

// Reads what the terminal shows (the echo of the typed line), so that its
// buffer never fills.
void DrainScreen(int terminal) {
  pollfd p{terminal, POLLIN, 0};
  char buffer[256];
  while (poll(&p, 1, 0) > 0 && read(terminal, buffer, sizeof buffer) > 0) {
  }
}

// In the terminal's child: kt2quor, then, as a shell would, whatever is
// left in the terminal's input, written to the file "unread".
[[noreturn]] void ConvertThenReadTheRest(const fs::path& console_path) {
  const pid_t converter = fork();
  if (converter == 0) ExecConverter(console_path);
  int wait_status = 0;
  waitpid(converter, &wait_status, 0);
  termios t;
  tcgetattr(STDIN_FILENO, &t);
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &t);
  std::string unread;
  char buffer[256];
  ssize_t n;
  while ((n = read(STDIN_FILENO, buffer, sizeof buffer)) > 0) {
    unread.append(buffer, static_cast<std::size_t>(n));
  }
  WriteBytes(console_path / "unread", unread);
  _exit(ExitStatus(wait_status));
}

// Waits up to 10 s for the terminal's child to end, reading the screen
// meanwhile; false if it does not.
bool AwaitSessionEnd(TerminalSession& session, int* wait_status) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(session.child, wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    DrainScreen(session.terminal);
    usleep(1000);
  }
  session.child = -1;
  return true;
}

// kt2quor on a terminal: `key` is sent in one piece once kt2quor waits in
// single-key mode; `line`, when not empty, once it is back in line mode.
Finished RunOnTerminal(const std::string& key, const std::string& line) {
  const fs::path console_path = ConsoleFolder();
  PutReport();
  Finished run;
  std::cout.flush();
  std::cerr.flush();
  TerminalSession session;
  session.child = forkpty(&session.terminal, nullptr, nullptr, nullptr);
  if (session.child < 0) return run;
  if (session.child == 0) ConvertThenReadTheRest(console_path);
  const int terminal = session.terminal;
  bool sent = WaitForKeyMode(terminal, true) &&
              write(terminal, key.data(), key.size()) ==
                  static_cast<ssize_t>(key.size());
  if (sent && !line.empty()) {
    sent = WaitForKeyMode(terminal, false) &&
           write(terminal, line.data(), line.size()) ==
               static_cast<ssize_t>(line.size());
  }
  EXPECT_TRUE(sent) << "case " << key;
  int wait_status = 0;
  if (!sent || !AwaitSessionEnd(session, &wait_status)) return run;
  run.status = ExitStatus(wait_status);
  run.out = ReadBytes(console_path / "out");
  run.err = ReadBytes(console_path / "err");
  run.unread = ReadBytes(console_path / "unread");
  return run;
}

// Keys as terminals send them, each in one piece: every one of them is one
// key that goes on to the size question, except the lone ESC of the Esc
// key. The typed line is read whole; the shell finds nothing left.
TEST(ConsoleOnTerminal, ReadsEachKeyAndTheAnswerLineWhole) {
  struct Case {
    std::string key;
    int status;
  };
  const Case cases[] = {
      {"y", 0},           // a letter
      {"\x1b[A", 0},      // arrow up
      {"\x1b[15~", 0},    // F5
      {"\x1bOP", 0},      // F1
      {"\x1b[[A", 0},     // F1 on the Linux console
      {"\x1b[1;5C", 0},   // Ctrl and arrow right
      {"\x1bx", 0},       // Alt and x
      {"\x1b\x1b[A", 0},  // Alt and arrow up
      {"\xc3\xa9", 0},    // e acute in UTF-8
      {"\x1b", 4},        // Esc
      {"\x1b\x1b", 4},    // Esc, twice in a hurry
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    const Finished run = RunOnTerminal(c.key, c.status == 0 ? "40 90\n" : "");
    ExpectBuildResult(run, c.status, c.key);
    if (c.status == 4) {
      EXPECT_EQ("Ok\n", run.err) << "case " << c.key;
    }
    EXPECT_EQ("", run.unread) << "case " << c.key;
  }
}

// In the terminal's child: kt2quor, which Ctrl+C is to end at the key
// question, then the terminal's modes as kt2quor left them, written to the
// file "modes": "ICANON ECHO" when line mode and echo are both back. The
// terminal's Ctrl+C reaches its whole foreground group; this process
// ignores it, to look at the terminal afterwards.
[[noreturn]] void ConvertUntilInterrupted(const fs::path& console_path) {
  signal(SIGINT, SIG_IGN);
  const pid_t converter = fork();
  if (converter == 0) {
    signal(SIGINT, SIG_DFL);
    ExecConverter(console_path);
  }
  int wait_status = 0;
  waitpid(converter, &wait_status, 0);
  termios t;
  tcgetattr(STDIN_FILENO, &t);
  std::string modes = (t.c_lflag & ICANON) ? "ICANON" : "";
  modes += (t.c_lflag & ECHO) ? " ECHO" : "";
  WriteBytes(console_path / "modes", modes);
  _exit(WIFSIGNALED(wait_status) ? 128 + WTERMSIG(wait_status) : 1);
}

// Ctrl+C while the build waits for its key, with the terminal in
// single-key mode and without echo: the build ends by the interrupt, takes
// its temporary file with it, and gives the terminal back as it found it.
TEST(ConsoleOnTerminal, CtrlCAtTheKeyQuestionGivesTheTerminalBack) {
  ScratchFolder scratch;
  const fs::path console_path = ConsoleFolder();
  PutReport();
  std::cout.flush();
  std::cerr.flush();
  TerminalSession session;
  session.child = forkpty(&session.terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(session.child, 0);
  if (session.child == 0) ConvertUntilInterrupted(console_path);
  ASSERT_TRUE(WaitForKeyMode(session.terminal, true));
  ASSERT_EQ(1, write(session.terminal, "\x03", 1));
  int wait_status = 0;
  ASSERT_TRUE(AwaitSessionEnd(session, &wait_status));
  EXPECT_EQ(128 + SIGINT, ExitStatus(wait_status));
  EXPECT_EQ("ICANON ECHO", ReadBytes(console_path / "modes"));
  EXPECT_FALSE(fs::exists("duo.mkt"));
  EXPECT_FALSE(fs::exists("duo.mkt.tmp"));
}

}  // namespace

#endif  // __linux__

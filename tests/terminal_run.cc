#include "terminal_run.h"

#ifdef __linux__

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

constexpr auto kPatience = std::chrono::seconds(10);

bool WaitFor(const auto& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    usleep(1000);
  }
  return true;
}

// In the converter's child: standard output and error to files in
// `console`, the converter's own process group given the terminal, the
// signals a shell ignores back at their defaults, no core file.
[[noreturn]] void ExecConverter(const std::vector<std::string>& args,
                                const fs::path& console) {
  setpgid(0, 0);
  tcsetpgrp(STDIN_FILENO, getpid());
  for (int signal_number : {SIGINT, SIGQUIT, SIGTSTP, SIGTTOU, SIGTTIN}) {
    std::signal(signal_number, SIG_DFL);
  }
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  const int out =
      open((console / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err =
      open((console / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  std::vector<char*> argv{const_cast<char*>(KT2QUOR_BINARY)};
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  execv(KT2QUOR_BINARY, argv.data());
  _exit(127);
}

// What the shell keeps once the converter has ended: the terminal's modes
// and its input left unread.
void NoteTheEnd(const fs::path& console, int status) {
  termios t;
  tcgetattr(STDIN_FILENO, &t);
  std::string modes = (t.c_lflag & ICANON) ? "ICANON" : "";
  modes += (t.c_lflag & ECHO) ? " ECHO" : "";
  WriteBytes(console / "modes", modes);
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
  WriteBytes(console / "unread", unread);
  WriteBytes(console / "status", std::to_string(status));
}

// The terminal's child: a shell that runs the converter once `gate` gives
// it a byte (what is typed ahead is on the terminal by then).
[[noreturn]] void RunAsShell(const std::vector<std::string>& args,
                             const fs::path& console, int gate) {
  char go;
  if (read(gate, &go, 1) != 1) _exit(126);
  for (int signal_number : {SIGINT, SIGQUIT, SIGTSTP, SIGTTOU, SIGTTIN}) {
    std::signal(signal_number, SIG_IGN);
  }
  termios shell_modes;
  tcgetattr(STDIN_FILENO, &shell_modes);
  const pid_t converter = fork();
  if (converter == 0) ExecConverter(args, console);
  setpgid(converter, converter);
  tcsetpgrp(STDIN_FILENO, converter);
  WriteBytes(console / "pid", std::to_string(converter));
  int wait_status = 0;
  int stops = 0;
  while (waitpid(converter, &wait_status, WUNTRACED) == converter &&
         WIFSTOPPED(wait_status)) {
    // As a shell: the terminal back with the shell's own modes, then fg.
    tcsetpgrp(STDIN_FILENO, getpgrp());
    tcsetattr(STDIN_FILENO, TCSANOW, &shell_modes);
    tcsetpgrp(STDIN_FILENO, converter);
    kill(-converter, SIGCONT);
    WriteBytes(console / "continued", std::to_string(++stops));
  }
  tcsetpgrp(STDIN_FILENO, getpgrp());
  NoteTheEnd(console, WIFEXITED(wait_status) ? WEXITSTATUS(wait_status)
                                             : 1000 + WTERMSIG(wait_status));
  _exit(0);
}

// Reads what the terminal shows (the echo of what is typed), so that its
// buffer never fills.
void DrainScreen(int terminal) {
  pollfd p{terminal, POLLIN, 0};
  char buffer[256];
  while (poll(&p, 1, 0) > 0 && read(terminal, buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

TerminalRun::TerminalRun(const std::vector<std::string>& args,
                         const std::string& typed_ahead) {
  // Beside the current folder, which holds only what the run makes.
  std::string console =
      (fs::temp_directory_path() / "kt2quor-terminal-XXXXXX").string();
  if (mkdtemp(console.data()) == nullptr) return;
  console_ = console;
  int gate[2];
  if (pipe(gate) != 0) return;
  std::cout.flush();
  std::cerr.flush();
  shell_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
  if (shell_ == 0) {
    close(gate[1]);
    RunAsShell(args, console_, gate[0]);
  }
  close(gate[0]);
  if (shell_ > 0) Type(typed_ahead);
  if (write(gate[1], "g", 1) != 1) {
    kill(shell_, SIGKILL);
  }
  close(gate[1]);
}

TerminalRun::~TerminalRun() {
  const std::string pid = ReadBytes(console_ / "pid");
  if (shell_ > 0 && waitpid(shell_, nullptr, WNOHANG) == 0) {
    if (!pid.empty()) kill(std::stoi(pid), SIGKILL);
    kill(shell_, SIGKILL);
    waitpid(shell_, nullptr, 0);
  }
  if (terminal_ >= 0) close(terminal_);
  std::error_code ignored;
  if (!console_.empty()) fs::remove_all(console_, ignored);
}

bool TerminalRun::WaitForKeyMode(bool single_key) {
  return WaitFor([&] {
    DrainScreen(terminal_);
    termios t;
    return tcgetattr(terminal_, &t) == 0 && !(t.c_lflag & ICANON) == single_key;
  });
}

bool TerminalRun::Type(const std::string& bytes) {
  return bytes.empty() || write(terminal_, bytes.data(), bytes.size()) ==
                              static_cast<ssize_t>(bytes.size());
}

bool TerminalRun::WaitForContinue() {
  return WaitFor([&] {
    DrainScreen(terminal_);
    return fs::exists(console_ / "continued");
  });
}

void TerminalRun::Signal(int signal_number) {
  const std::string pid = ReadBytes(console_ / "pid");
  if (!pid.empty()) kill(std::stoi(pid), signal_number);
}

TerminalRun::Ended TerminalRun::Finish() {
  Ended end;
  int wait_status = 0;
  end.ended = shell_ > 0 && WaitFor([&] {
                DrainScreen(terminal_);
                return waitpid(shell_, &wait_status, WNOHANG) == shell_;
              });
  if (!end.ended) return end;
  shell_ = -1;
  const std::string status = ReadBytes(console_ / "status");
  end.status = status.empty() ? -1 : std::stoi(status);
  end.out = ReadBytes(console_ / "out");
  end.err = ReadBytes(console_ / "err");
  end.unread = ReadBytes(console_ / "unread");
  end.modes = ReadBytes(console_ / "modes");
  return end;
}

#endif  // __linux__

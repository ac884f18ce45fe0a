// The platform calls of the console: its keys, its text streams, the
// command line, and the interrupts that end a console program.

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>

#include "base/keys.h"
#include "base/platform.h"

namespace {

// A terminal sends the bytes of one key (an arrow key's ESC [ A, a UTF-8
// character's two to four bytes) at once; a lone Esc press is followed by
// nothing within this time.
constexpr int kKeyBytesWithinMs = 100;
// No key sends more; a longer run of bytes is no key's.
constexpr int kLongestKey = 16;

int ReadOneByte() {
  unsigned char c;
  ssize_t n;
  do {
    n = read(STDIN_FILENO, &c, 1);
  } while (n < 0 && errno == EINTR);
  if (n == 1) return c;
  return n == 0 ? -1 : kConsoleReadFailed;
}

// The error number of a failed read of a key's further bytes, 0 when none
// failed: the key ends there, and the failure is told once it is read.
int following_read_error = 0;

// The next byte of the same key: one that comes within kKeyBytesWithinMs;
// -1 when none does (or its read fails).
int ReadFollowingByte() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready;
  do {
    ready = poll(&input, 1, kKeyBytesWithinMs);
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) following_read_error = errno;
  const int c = ready > 0 ? ReadOneByte() : -1;
  if (c == kConsoleReadFailed) following_read_error = errno;
  return c < 0 ? -1 : c;
}

// The continuation bytes of a UTF-8 character that begins with `lead`.
void ReadRestOfCharacter(int lead) {
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (lead > 0xF4) more = 0;
  for (; more > 0; --more) {
    const int c = ReadFollowingByte();
    if (c < 0x80 || c > 0xBF) return;
  }
}

// The rest of a key that began with ESC and `second`: a control sequence
// ("[" or "O", parameter bytes, then a final byte from "@" to "~": ESC [ A,
// ESC O P, ESC [ 1 5 ~; the Linux console's F1 is ESC [ [ A), else one
// character typed with Alt.
void ReadRestOfEscapeKey(int second) {
  if (second != '[' && second != 'O') {
    ReadRestOfCharacter(second);
    return;
  }
  int c = ReadFollowingByte();
  if (second == '[' && c == '[') c = ReadFollowingByte();
  for (int n = 0; c >= 0 && (c < 0x40 || c > 0x7E) && n < kLongestKey; ++n) {
    c = ReadFollowingByte();
  }
}

// The key that begins with `first`, all its bytes read.
int ReadRestOfKey(int first) {
  if (first != kEscape) {
    ReadRestOfCharacter(first);
    return first;
  }
  // Nothing but ESCs (Esc pressed twice in a hurry) is Esc; ESC ESC [ A
  // is Alt with an arrow key.
  int second = ReadFollowingByte();
  for (int n = 0; second == kEscape && n < kLongestKey; ++n) {
    second = ReadFollowingByte();
  }
  if (second < 0 || second == kEscape) return kEscape;
  ReadRestOfEscapeKey(second);
  return kSeveralByteKey;
}

// One key in the terminal's single-key mode, all its bytes read.
int ReadTerminalKey() {
  const int first = ReadOneByte();
  if (first < 0) return first;
  following_read_error = 0;
  const int key = ReadRestOfKey(first);
  if (following_read_error == 0) return key;
  errno = following_read_error;
  return kConsoleReadFailed;
}

// Handlers put in place for some signals, and the actions they took the
// place of.
struct Handlers {
  struct sigaction saved[4];
  bool installed[4] = {};
};

// Puts `handler` in place for each of the `count` `signals` but one that is
// ignored, which stays ignored; `blocked` are held while it runs.
void Install(Handlers& handlers, const int* signals, int count,
             void (*handler)(int), int flags, const sigset_t& blocked) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  action.sa_flags = flags;
  action.sa_mask = blocked;
  for (int i = 0; i < count; ++i) {
    handlers.installed[i] =
        sigaction(signals[i], nullptr, &handlers.saved[i]) == 0 &&
        handlers.saved[i].sa_handler != SIG_IGN &&
        sigaction(signals[i], &action, nullptr) == 0;
  }
}

void Restore(Handlers& handlers, const int* signals, int count) {
  for (int i = 0; i < count; ++i) {
    if (handlers.installed[i]) {
      sigaction(signals[i], &handlers.saved[i], nullptr);
    }
    handlers.installed[i] = false;
  }
}

// The files an interrupt removes, kept where a signal handler can reach
// them without allocating; a slot is changed only with interrupts held.
constexpr int kInterruptFiles = 2;
char interrupt_files[kInterruptFiles][4096];
volatile std::sig_atomic_t interrupt_file_set[kInterruptFiles] = {};
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kInterruptCount = sizeof kInterrupts / sizeof kInterrupts[0];
Handlers interrupt_handlers;
bool interrupt_handlers_installed = false;

int interrupts_held = 0;
sigset_t mask_before_hold;

// The terminal's modes while a key is awaited without echo, and before: an
// interrupt then (Ctrl+C at the key question) gives the terminal back as
// it was, and a stop (Ctrl+Z) gives it back until the process continues.
termios terminal_before_key;
termios terminal_for_key;
volatile std::sig_atomic_t terminal_changed = 0;

// Only async-signal-safe calls. SA_RESETHAND has put back the default
// action; the signal raised again is delivered as soon as the handler
// returns and ends the process as it would have.
extern "C" void RemoveFileAndEnd(int signal_number) {
  for (int slot = 0; slot < kInterruptFiles; ++slot) {
    if (interrupt_file_set[slot]) unlink(interrupt_files[slot]);
  }
  if (terminal_changed) {
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal_before_key);
  }
  raise(signal_number);
}

// The interrupts' handlers are in place while there is a file to remove or
// a terminal to give back.
void InstallInterruptHandlers() {
  if (interrupt_handlers_installed) return;
  sigset_t interrupts;
  sigemptyset(&interrupts);
  for (int signal_number : kInterrupts) sigaddset(&interrupts, signal_number);
  Install(interrupt_handlers, kInterrupts, kInterruptCount, RemoveFileAndEnd,
          SA_RESETHAND, interrupts);
  interrupt_handlers_installed = true;
}

bool AnyInterruptFile() {
  for (int slot = 0; slot < kInterruptFiles; ++slot) {
    if (interrupt_file_set[slot]) return true;
  }
  return false;
}

void RemoveInterruptHandlersUnlessNeeded() {
  if (AnyInterruptFile() || terminal_changed) return;
  Restore(interrupt_handlers, kInterrupts, kInterruptCount);
  interrupt_handlers_installed = false;
}

// Ctrl+Z at the key question: the terminal gets its modes back, then the
// process stops as it would have; once continued it goes on here.
extern "C" void StopWithTerminalBack(int) {
  const int saved_errno = errno;
  if (terminal_changed) {
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal_before_key);
  }
  struct sigaction stop;
  std::memset(&stop, 0, sizeof stop);
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction mine;
  sigaction(SIGTSTP, &stop, &mine);
  // Held until the handler unblocks it, then it stops the process.
  raise(SIGTSTP);
  sigset_t stop_signal;
  sigemptyset(&stop_signal);
  sigaddset(&stop_signal, SIGTSTP);
  sigset_t before;
  pthread_sigmask(SIG_UNBLOCK, &stop_signal, &before);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &mine, nullptr);
  errno = saved_errno;
}

// Continued (fg after Ctrl+Z, or after any stop, when the shell has set
// its own modes meanwhile): the key is read without echo again.
extern "C" void SetKeyModesAgain(int) {
  const int saved_errno = errno;
  if (terminal_changed) tcsetattr(STDIN_FILENO, TCSANOW, &terminal_for_key);
  errno = saved_errno;
}

constexpr int kStop[] = {SIGTSTP};
constexpr int kContinue[] = {SIGCONT};
Handlers stop_handler;
Handlers continue_handler;

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::vector<std::string> ExpandWildcards(const std::string& parameter) {
  return {parameter};
}

bool IsAloneOnConsole() { return false; }

std::ostream& ConsoleTextOut() { return std::cout; }

std::ostream& ConsoleTextErr() { return std::cerr; }

void PrepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // The lowest free number is the one an open takes: 0, 1 and 2 in turn.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null_device = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null_device >= 0 && null_device != fd) {
      dup2(null_device, fd);
      close(null_device);
    }
  }
}

int ReadConsoleKey() {
  termios saved;
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) {
    return ReadOneByte();
  }
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  terminal_before_key = saved;
  terminal_for_key = raw;
  terminal_changed = 1;
  InstallInterruptHandlers();
  sigset_t none;
  sigemptyset(&none);
  Install(stop_handler, kStop, 1, StopWithTerminalBack, SA_RESTART, none);
  Install(continue_handler, kContinue, 1, SetKeyModesAgain, SA_RESTART, none);
  // TCSAFLUSH throws away what was typed before: keys typed ahead before
  // the question was shown, and then the rest of a line typed as the key
  // ("120" Enter), which would otherwise answer the next question.
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  const int key = ReadTerminalKey();
  const int read_error = errno;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  terminal_changed = 0;
  Restore(stop_handler, kStop, 1);
  Restore(continue_handler, kContinue, 1);
  RemoveInterruptHandlersUnlessNeeded();
  errno = read_error;
  return key;
}

int ReadConsoleByte() { return ReadOneByte(); }

bool StandardOutputIsFile() {
  struct stat info;
  if (fstat(STDOUT_FILENO, &info) != 0) return false;
  return S_ISREG(info.st_mode) ||
         (S_ISCHR(info.st_mode) && !isatty(STDOUT_FILENO));
}

void RemoveFileOnInterrupt(const std::string& name) {
  if (name.size() >= sizeof interrupt_files[0]) return;
  HoldInterrupts();
  for (int slot = 0; slot < kInterruptFiles; ++slot) {
    if (interrupt_file_set[slot]) continue;
    std::memcpy(interrupt_files[slot], name.c_str(), name.size() + 1);
    interrupt_file_set[slot] = 1;
    InstallInterruptHandlers();
    break;
  }
  ReleaseInterrupts();
}

void KeepFileOnInterrupt(const std::string& name) {
  HoldInterrupts();
  for (int slot = 0; slot < kInterruptFiles; ++slot) {
    if (interrupt_file_set[slot] && name == interrupt_files[slot]) {
      interrupt_file_set[slot] = 0;
    }
  }
  RemoveInterruptHandlersUnlessNeeded();
  ReleaseInterrupts();
}

void HoldInterrupts() {
  if (interrupts_held++ > 0) return;
  sigset_t interrupts;
  sigemptyset(&interrupts);
  for (int signal_number : kInterrupts) sigaddset(&interrupts, signal_number);
  pthread_sigmask(SIG_BLOCK, &interrupts, &mask_before_hold);
}

void ReleaseInterrupts() {
  if (interrupts_held == 0 || --interrupts_held > 0) return;
  pthread_sigmask(SIG_SETMASK, &mask_before_hold, nullptr);
}

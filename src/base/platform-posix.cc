#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "base/platform.h"

namespace {

constexpr int kEscape = 27;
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
  return n == 1 ? c : -1;
}

// The next byte of the same key: one that comes within kKeyBytesWithinMs;
// -1 when none does.
int ReadFollowingByte() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready;
  do {
    ready = poll(&input, 1, kKeyBytesWithinMs);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 ? ReadOneByte() : -1;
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

// One key in the terminal's single-key mode, all its bytes read.
int ReadTerminalKey() {
  const int first = ReadOneByte();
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

// The file an interrupt removes, kept where a signal handler can reach it
// without allocating.
char interrupt_file[4096];
volatile std::sig_atomic_t interrupt_file_set = 0;
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kInterruptCount = sizeof kInterrupts / sizeof kInterrupts[0];
struct sigaction saved_actions[kInterruptCount];
bool handler_installed[kInterruptCount];

int interrupts_held = 0;
sigset_t mask_before_hold;

// The terminal's settings while a key is awaited without echo, so that an
// interrupt then (Ctrl+C at the key question) gives the terminal back as
// it was.
termios terminal_before_key;
volatile std::sig_atomic_t terminal_changed = 0;

// Only async-signal-safe calls. SA_RESETHAND has put back the default
// action; the signal raised again is delivered as soon as the handler
// returns and ends the process as it would have.
extern "C" void RemoveFileAndEnd(int signal_number) {
  if (interrupt_file_set) unlink(interrupt_file);
  if (terminal_changed) {
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal_before_key);
  }
  raise(signal_number);
}

}  // namespace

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
  terminal_changed = 1;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  const int key = ReadTerminalKey();
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  terminal_changed = 0;
  return key;
}

int ReadConsoleByte() { return ReadOneByte(); }

bool SyncFile(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
  return fsync(fileno(file)) == 0;
}

void StartSyncingFile(std::FILE* file) {
#ifdef SYNC_FILE_RANGE_WRITE
  if (std::fflush(file) == 0) {
    sync_file_range(fileno(file), 0, 0, SYNC_FILE_RANGE_WRITE);
  }
#else
  (void)file;
#endif
}

namespace {

// A large block is mapped in whole huge pages (2 MiB on the systems that
// have them), starting on one's boundary, so that the system can give it
// huge pages.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t LargeBlockLength(std::size_t size) {
  return (size + (kHugePage - 1)) & ~(kHugePage - 1);
}

}  // namespace

void* ReserveLargeBlock(std::size_t size) {
  const std::size_t length = LargeBlockLength(size);
  if (length < size || length + kHugePage < length) return nullptr;
  // Mapped a huge page longer, then cut to start on a boundary.
  void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  char* const first = static_cast<char*>(mapped);
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(first);
  const std::size_t lead = (kHugePage - address % kHugePage) % kHugePage;
  char* const block = first + lead;
  if (lead > 0) munmap(first, lead);
  if (lead < kHugePage) munmap(block + length, kHugePage - lead);
#ifdef MADV_HUGEPAGE
  // Only advice: where the system gives no huge pages, 4 KiB pages serve.
  madvise(block, length, MADV_HUGEPAGE);
#endif
  return block;
}

void ReleaseLargeBlock(void* block, std::size_t size) {
  if (block != nullptr) munmap(block, LargeBlockLength(size));
}

bool WriteFileAt(std::FILE* file, std::uint64_t offset, const void* data,
                 std::size_t size) {
  const int fd = fileno(file);
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = pwrite(fd, bytes, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool StandardOutputIsFile() {
  struct stat info;
  if (fstat(STDOUT_FILENO, &info) != 0) return false;
  return S_ISREG(info.st_mode) ||
         (S_ISCHR(info.st_mode) && !isatty(STDOUT_FILENO));
}

std::int64_t MonotonicMilliseconds() {
  timespec now;
#ifdef CLOCK_MONOTONIC_COARSE
  // Read without a system call and with the timer tick's resolution, which
  // is all that holding the console back for a moment needs.
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
#else
  clock_gettime(CLOCK_MONOTONIC, &now);
#endif
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::string FileNameFromReport(std::string_view bytes) {
  return std::string(bytes);
}

std::size_t DriveLength(std::string_view /*path*/) { return 0; }

std::ostream& ConsoleTextOut() { return std::cout; }

std::ostream& ConsoleTextErr() { return std::cerr; }

std::FILE* OpenFile(const std::string& name, const char* mode) {
  std::FILE* file = std::fopen(name.c_str(), mode);
  if (file == nullptr) return nullptr;
  // A folder opens for reading here; its read would fail.
  struct stat info;
  if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

FileKind KindOfFile(const std::string& name) {
  struct stat info;
  if (stat(name.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? FileKind::kMissing
                                               : FileKind::kUnknown;
  }
  if (S_ISREG(info.st_mode)) return FileKind::kPlainFile;
  return S_ISDIR(info.st_mode) ? FileKind::kFolder : FileKind::kOther;
}

bool RemoveFile(const std::string& name) {
  return std::remove(name.c_str()) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  const auto path_a = std::filesystem::absolute(a, error).lexically_normal();
  if (error) return false;
  const auto path_b = std::filesystem::absolute(b, error).lexically_normal();
  return !error && path_a == path_b;
}

std::FILE* OpenPlainFile(const std::string& name) {
  // O_NONBLOCK: a FIFO of that name must not hold the open; it is refused
  // below like anything else that is no plain file.
  const int fd =
      open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
           0666);
  if (fd < 0) return nullptr;
  struct stat info;
  int error = 0;
  if (fstat(fd, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    error = EINVAL;
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
  }
  std::FILE* file = error == 0 ? fdopen(fd, "r+b") : nullptr;
  if (file == nullptr) {
    if (error == 0) error = errno;
    close(fd);
    errno = error;
    return nullptr;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

bool TruncateFile(std::FILE* file, std::uint64_t size) {
  int result;
  do {
    result = ftruncate(fileno(file), static_cast<off_t>(size));
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

FileLock LockFile(std::FILE* file) {
  // flock belongs to the open file, so a second open in the same process is
  // refused too, and the lock follows the file to a new name.
  int result;
  do {
    result = flock(fileno(file), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return FileLock::kTaken;
  return errno == EWOULDBLOCK ? FileLock::kHeldElsewhere : FileLock::kFailed;
}

FileNaming NamingOf(std::FILE* file, const std::string& name) {
  struct stat open_file;
  struct stat named;
  if (fstat(fileno(file), &open_file) != 0 ||
      lstat(name.c_str(), &named) != 0 || open_file.st_dev != named.st_dev ||
      open_file.st_ino != named.st_ino) {
    return FileNaming::kNotItsName;
  }
  return open_file.st_nlink == 1 ? FileNaming::kOnlyName
                                 : FileNaming::kOneOfItsNames;
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
#endif
  // Without a rename that refuses to replace: a second name, then the first
  // one goes. Should the process die between the two, the file keeps both
  // names; neither is lost.
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  // A file system without hard links: the plain rename, once nothing has
  // the name. Only a run holding the store's lock renames onto it.
  struct stat named;
  if (lstat(to.c_str(), &named) == 0) {
    errno = EEXIST;
    return false;
  }
  if (errno != ENOENT) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void RemoveFileOnInterrupt(const std::string& name) {
  if (name.size() >= sizeof interrupt_file) return;
  std::memcpy(interrupt_file, name.c_str(), name.size() + 1);
  interrupt_file_set = 1;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = RemoveFileAndEnd;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kInterrupts) {
    sigaddset(&action.sa_mask, signal_number);
  }
  for (int i = 0; i < kInterruptCount; ++i) {
    handler_installed[i] = false;
    if (sigaction(kInterrupts[i], nullptr, &saved_actions[i]) != 0 ||
        saved_actions[i].sa_handler == SIG_IGN) {
      continue;
    }
    handler_installed[i] = sigaction(kInterrupts[i], &action, nullptr) == 0;
  }
}

void KeepFileOnInterrupt() {
  for (int i = 0; i < kInterruptCount; ++i) {
    if (handler_installed[i]) {
      sigaction(kInterrupts[i], &saved_actions[i], nullptr);
    }
    handler_installed[i] = false;
  }
  interrupt_file_set = 0;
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

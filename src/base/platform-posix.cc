#include "base/platform.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <cerrno>
#include <unistd.h>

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
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  const int key = ReadTerminalKey();
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return key;
}

int ReadConsoleByte() { return ReadOneByte(); }

std::FILE* CreateNewFile(const std::string& name) {
  errno = 0;
  return std::fopen(name.c_str(), "wbx");
}

bool SyncFile(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
  return fsync(fileno(file)) == 0;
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

#include "base/platform.h"

#include <termios.h>
#include <time.h>
#include <cerrno>
#include <unistd.h>

namespace {

int ReadOneByte() {
  unsigned char c;
  ssize_t n;
  do {
    n = read(STDIN_FILENO, &c, 1);
  } while (n < 0 && errno == EINTR);
  return n == 1 ? c : -1;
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
  int key = ReadOneByte();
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

#include "base/platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

namespace {

// True when standard input is the console window rather than a file, a pipe
// or the NUL device (which _isatty would also call a character device).
bool InputIsConsole() {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

// Input that is no console is read as bytes, as on other systems: text mode
// would drop the CR of every CR LF and stop at the first Ctrl-Z. A console
// keeps text mode, where Ctrl-Z and Enter end the typed input.
void UseBinaryInputUnlessConsole() {
  static const bool done = [] {
    if (!InputIsConsole()) _setmode(_fileno(stdin), _O_BINARY);
    return true;
  }();
  (void)done;
}

int ReadOneByte() {
  UseBinaryInputUnlessConsole();
  unsigned char c;
  return _read(_fileno(stdin), &c, 1) == 1 ? c : -1;
}

}  // namespace

int ReadConsoleKey() {
  if (!InputIsConsole()) return ReadOneByte();
  // _getch reads one key press without echo. A function or arrow key comes
  // as 0 or 0xE0 followed by its scan code; the scan code is taken too, so
  // that one press stays one key.
  const int key = _getch();
  if (key == 0 || key == 0xE0) _getch();
  return key;
}

int ReadConsoleByte() { return ReadOneByte(); }

std::FILE* CreateNewFile(const std::string& name) {
  // The C runtime's fopen does not know the "x" mode, so the exclusive
  // create goes through _open.
  errno = 0;
  const int fd = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                       _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    _close(fd);
    errno = error;
  }
  return file;
}

bool SyncFile(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
  return _commit(_fileno(file)) == 0;
}

bool WriteFileAt(std::FILE* file, std::uint64_t offset, const void* data,
                 std::size_t size) {
  const int fd = _fileno(file);
  if (_lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const int n = _write(fd, bytes, static_cast<unsigned int>(size));
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::int64_t MonotonicMilliseconds() {
  return static_cast<std::int64_t>(GetTickCount64());
}

#include "base/platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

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

constexpr int kEscape = 27;

// Keys that only change another key, and lock keys: pressed alone they
// answer nothing.
bool IsModifierKey(WORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A character beyond 16 bits comes as two key events, one per surrogate;
// the second belongs to the same key.
void ReadLowSurrogate(HANDLE input) {
  for (;;) {
    INPUT_RECORD record;
    DWORD count = 0;
    if (!PeekConsoleInputW(input, &record, 1, &count) || count == 0) return;
    const bool key_event = record.EventType == KEY_EVENT;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    const bool second_half =
        key_event && key.bKeyDown && IsLowSurrogate(key.uChar.UnicodeChar);
    if (!second_half && !(key_event && !key.bKeyDown)) return;
    ReadConsoleInputW(input, &record, 1, &count);
    if (second_half) return;
  }
}

// The next key pressed: the Esc key gives 27, a key of a character below
// 256 that character, any other key kSeveralByteKey. Releases, modifier
// keys alone and other events are passed over.
int ReadKeyPress(HANDLE input) {
  for (;;) {
    INPUT_RECORD record;
    DWORD count = 0;
    if (!ReadConsoleInputW(input, &record, 1, &count)) return -1;
    if (count == 0 || record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    if (!key.bKeyDown || IsModifierKey(key.wVirtualKeyCode)) continue;
    if (key.wVirtualKeyCode == VK_ESCAPE) return kEscape;
    const wchar_t c = key.uChar.UnicodeChar;
    if (c >= 0xD800 && c <= 0xDBFF) ReadLowSurrogate(input);
    return c > 0 && c < 256 && c != kEscape ? c : kSeveralByteKey;
  }
}

}  // namespace

int ReadConsoleKey() {
  if (!InputIsConsole()) return ReadOneByte();
  // The console's own key events: with virtual terminal input an arrow key
  // would come as ESC [ A, and its ESC could pass for the Esc key.
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  GetConsoleMode(input, &mode);
  SetConsoleMode(input,
                 mode & ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_INPUT));
  const int key = ReadKeyPress(input);
  SetConsoleMode(input, mode);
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

#include "base/platform.h"

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "base/platform-windows.h"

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
  const int n = _read(_fileno(stdin), &c, 1);
  if (n == 1) return c;
  return n == 0 ? -1 : kConsoleReadFailed;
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
    if (!ReadConsoleInputW(input, &record, 1, &count)) {
      errno = EIO;
      return kConsoleReadFailed;
    }
    if (count == 0 || record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    if (!key.bKeyDown || IsModifierKey(key.wVirtualKeyCode)) continue;
    if (key.wVirtualKeyCode == VK_ESCAPE) return kEscape;
    const wchar_t c = key.uChar.UnicodeChar;
    if (c >= 0xD800 && c <= 0xDBFF) ReadLowSurrogate(input);
    return c > 0 && c < 256 && c != kEscape ? c : kSeveralByteKey;
  }
}

// The run's lock is one byte far beyond the end of any store: Windows locks
// bar other handles from the locked bytes, and a store's own bytes must stay
// readable (mktdump reads without locking).
constexpr DWORD kLockOffsetHigh = 0x40000000;  // byte 2^62

}  // namespace

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return EINVAL;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
      return ENOSYS;
    default:
      return EIO;
  }
}

HANDLE HandleOf(std::FILE* file) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}

namespace {

// The file an interrupt removes. The console's handlers run on a thread of
// their own, while the run goes on.
wchar_t interrupt_file[1 << 15];  // the longest path the system takes
volatile LONG interrupt_file_set = 0;
bool handler_installed = false;

// The console's input mode while ReadConsoleKey waits, and before it, so
// that an interrupt then gives the console its mode back.
volatile LONG console_mode_changed = 0;
DWORD console_mode_before_key = 0;

BOOL WINAPI RemoveFileAndEnd(DWORD) {
  // Every handle of the file shares deletion, so it goes once the process
  // has ended and closed them.
  if (interrupt_file_set) DeleteFileW(interrupt_file);
  if (console_mode_changed) {
    SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), console_mode_before_key);
  }
  return FALSE;  // the system's own handler then ends the process
}

}  // namespace

int ReadConsoleKey() {
  if (!InputIsConsole()) return ReadOneByte();
  // The console's own key events: with virtual terminal input an arrow key
  // would come as ESC [ A, and its ESC could pass for the Esc key.
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  GetConsoleMode(input, &mode);
  console_mode_before_key = mode;
  InterlockedExchange(&console_mode_changed, 1);
  SetConsoleMode(input,
                 mode & ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_INPUT));
  // Keys typed before the question was shown go, and so does the rest of a
  // line typed as the key, which would otherwise answer the next question.
  FlushConsoleInputBuffer(input);
  const int key = ReadKeyPress(input);
  const int read_error = errno;
  FlushConsoleInputBuffer(input);
  SetConsoleMode(input, mode);
  InterlockedExchange(&console_mode_changed, 0);
  errno = read_error;
  return key;
}

int ReadConsoleByte() { return ReadOneByte(); }

void PrepareStandardStreams() {}

bool SizeOfPlainFile(std::FILE* file, std::optional<std::uint64_t>& size) {
  const HANDLE handle = HandleOf(file);
  SetLastError(NO_ERROR);
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
    errno = ErrnoOf(GetLastError());
    return false;
  }
  size = std::nullopt;
  if (type != FILE_TYPE_DISK) return true;
  LARGE_INTEGER bytes;
  if (!GetFileSizeEx(handle, &bytes)) {
    errno = ErrnoOf(GetLastError());
    return false;
  }
  size = static_cast<std::uint64_t>(bytes.QuadPart);
  return true;
}

bool SyncFile(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
  return _commit(_fileno(file)) == 0;
}

void StartSyncingFile(std::FILE* /*file*/) {}

void* ReserveLargeBlock(std::size_t size) {
  // Large pages need a right that a player's account does not have.
  return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void ReleaseLargeBlock(void* block, std::size_t /*size*/) {
  if (block != nullptr) VirtualFree(block, 0, MEM_RELEASE);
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

bool StandardOutputIsFile() {
  // The null device is a character device, as a console is: it keeps the
  // writer, which costs it nothing to speak of.
  return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_DISK;
}

std::int64_t MonotonicMilliseconds() {
  return static_cast<std::int64_t>(GetTickCount64());
}

std::FILE* OpenPlainFile(const std::string& name, bool* made) {
  // Shared for deletion, and open for it, so that the file can take the
  // store's name through its handle while it stays open and locked.
  const std::wstring wide_name = WideOf(name);
  const HANDLE handle = CreateFileW(
      wide_name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
      nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = OpenErrnoOf(GetLastError(), wide_name);
    return nullptr;
  }
  if (made != nullptr) *made = GetLastError() != ERROR_ALREADY_EXISTS;
  BY_HANDLE_FILE_INFORMATION info;
  int error = 0;
  if (!GetFileInformationByHandle(handle, &info)) {
    error = ErrnoOf(GetLastError());
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    error = ELOOP;
  } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
             GetFileType(handle) != FILE_TYPE_DISK) {
    error = EINVAL;
  }
  const int fd = error == 0
                     ? _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                       _O_RDWR | _O_BINARY)
                     : -1;
  if (fd < 0) {
    if (error == 0) error = errno;
    CloseHandle(handle);
    errno = error;
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "r+b");
  if (file == nullptr) {
    error = errno;
    _close(fd);
    errno = error;
    return nullptr;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

bool TruncateFile(std::FILE* file, std::uint64_t size) {
  const errno_t error = _chsize_s(_fileno(file), static_cast<__int64>(size));
  if (error == 0) return true;
  errno = error;
  return false;
}

FileLock LockFile(std::FILE* file) {
  OVERLAPPED where = {};
  where.OffsetHigh = kLockOffsetHigh;
  if (LockFileEx(HandleOf(file),
                 LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                 &where)) {
    return FileLock::kTaken;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
    return FileLock::kHeldElsewhere;
  }
  errno = ErrnoOf(error);
  return FileLock::kFailed;
}

FileNaming NamingOf(std::FILE* file, const std::string& name) {
  BY_HANDLE_FILE_INFORMATION open_file;
  BY_HANDLE_FILE_INFORMATION named;
  if (!GetFileInformationByHandle(HandleOf(file), &open_file) ||
      !InformationOfNamed(WideOf(name), FILE_FLAG_OPEN_REPARSE_POINT, named) ||
      !SameFileOnDisk(open_file, named)) {
    return FileNaming::kNotItsName;
  }
  return open_file.nNumberOfLinks == 1 ? FileNaming::kOnlyName
                                       : FileNaming::kOneOfItsNames;
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  // MoveFileEx without MOVEFILE_REPLACE_EXISTING never replaces a file.
  if (MoveFileExW(WideOf(from).c_str(), WideOf(to).c_str(),
                  MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  errno = ErrnoOf(GetLastError());
  return false;
}

std::FILE* OpenUnnamedFile(const std::string& /*beside*/) {
  errno = ENOSYS;
  return nullptr;
}

bool LinkUnnamedFile(std::FILE* /*file*/, const std::string& /*to*/) {
  errno = ENOSYS;
  return false;
}

bool RenameOpenFile(std::FILE* file, const std::string& /*from*/,
                    const std::string& to) {
  // Through the handle: the open file itself takes the name, whatever now
  // has its old one. ReplaceIfExists FALSE never replaces a file.
  const std::wstring wide_to = WideOf(to);
  const DWORD length = GetFullPathNameW(wide_to.c_str(), 0, nullptr, nullptr);
  std::wstring full(length, L'\0');
  const DWORD got = length == 0 ? 0
                                : GetFullPathNameW(wide_to.c_str(), length,
                                                   full.data(), nullptr);
  if (got == 0 || got >= length) {
    errno = ErrnoOf(GetLastError());
    return false;
  }
  full.resize(got);
  const std::size_t name_bytes = full.size() * sizeof(wchar_t);
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + name_bytes);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = FALSE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(name_bytes);
  std::memcpy(info->FileName, full.c_str(), name_bytes + sizeof(wchar_t));
  if (!SetFileInformationByHandle(HandleOf(file), FileRenameInfo, info,
                                  static_cast<DWORD>(buffer.size()))) {
    errno = ErrnoOf(GetLastError());
    return false;
  }
  return true;
}

void RemoveFileOnInterrupt(const std::string& name) {
  const std::wstring wide_name = WideOf(name);
  if (wide_name.size() >= std::size(interrupt_file)) return;
  std::memcpy(interrupt_file, wide_name.c_str(),
              (wide_name.size() + 1) * sizeof(wchar_t));
  InterlockedExchange(&interrupt_file_set, 1);
  if (!handler_installed) {
    handler_installed = SetConsoleCtrlHandler(RemoveFileAndEnd, TRUE) != 0;
  }
}

void KeepFileOnInterrupt() {
  InterlockedExchange(&interrupt_file_set, 0);
  if (handler_installed) SetConsoleCtrlHandler(RemoveFileAndEnd, FALSE);
  handler_installed = false;
}

void HoldInterrupts() {}

void ReleaseInterrupts() {}

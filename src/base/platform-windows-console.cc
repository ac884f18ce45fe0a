// The platform calls of the console: its keys, its text streams, the
// command line and its wildcards, and the interrupts that end a console
// program.

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "base/keys.h"
#include "base/platform-windows-common.h"
#include "base/platform.h"

// After windows.h, which the header above includes and this one needs.
#include <shellapi.h>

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

// The files an interrupt removes. The console's handlers run on a thread of
// their own, while the run goes on: a slot's name is written before it is
// marked as set.
constexpr int kInterruptFiles = 2;
wchar_t interrupt_files[kInterruptFiles][1 << 15];  // the longest path
volatile LONG interrupt_file_set[kInterruptFiles] = {};
bool handler_installed = false;

// The console's input mode while ReadConsoleKey waits, and before it, so
// that an interrupt then gives the console its mode back.
volatile LONG console_mode_changed = 0;
DWORD console_mode_before_key = 0;

BOOL WINAPI RemoveFileAndEnd(DWORD) {
  // Every handle of the file shares deletion, so it goes once the process
  // has ended and closed them.
  for (int slot = 0; slot < kInterruptFiles; ++slot) {
    if (interrupt_file_set[slot]) DeleteFileW(interrupt_files[slot]);
  }
  if (console_mode_changed) {
    SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), console_mode_before_key);
  }
  return FALSE;  // the system's own handler then ends the process
}

// Whether `name` matches `pattern` ("*" any run of characters, "?" one),
// letter case aside.
bool Matches(std::wstring_view pattern, std::wstring_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = std::wstring_view::npos;
  std::size_t star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == L'?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      star_n = n;
    } else if (star != std::wstring_view::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

// Whether the system found `found` for `pattern` only through its short
// (8.3) name, as "*.rep" finds "notes.report" by "NOTES~1.REP": no file
// that the player meant. A long name that matches by rules of the system's
// own ("*.*" finds "README") is kept.
bool FoundByShortNameOnly(std::wstring_view pattern,
                          const WIN32_FIND_DATAW& found) {
  return found.cAlternateFileName[0] != L'\0' &&
         !Matches(pattern, found.cFileName) &&
         Matches(pattern, found.cAlternateFileName);
}

// The names of the files (no folders) that `pattern` matches in its folder.
std::vector<std::wstring> FilesMatching(const std::wstring& pattern) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoStandard, &found,
                       FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  const std::wstring_view last_part = std::wstring_view(pattern).substr(
      LastPartStart(std::wstring_view(pattern)));
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        !FoundByShortNameOnly(last_part, found)) {
      names.push_back(found.cFileName);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// The order in which the system lists the names of a folder: by their
// characters, letter case aside, and names that differ only in case by
// their characters.
bool ListedBefore(const std::wstring& a, const std::wstring& b) {
  const int folded =
      CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                           static_cast<int>(b.size()), TRUE);
  return folded != CSTR_EQUAL ? folded == CSTR_LESS_THAN : a < b;
}

// Standard output or error for the console's texts (see ConsoleTextOut).
// A console window takes wide text, its line ends as CR LF; anything else
// takes the ANSI code page through the C stream, which makes each line end
// CR LF. Each write is converted whole: the console hands over whole texts.
class ConsoleTextBuffer : public std::streambuf {
 public:
  ConsoleTextBuffer(DWORD which, std::FILE* stream)
      : handle_(GetStdHandle(which)), stream_(stream) {
    DWORD mode;
    window_ = GetConsoleMode(handle_, &mode) != 0;
  }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
      return traits_type::not_eof(c);
    }
    const char byte = traits_type::to_char_type(c);
    return Put(std::string_view(&byte, 1)) ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    return Put(std::string_view(text, static_cast<std::size_t>(size))) ? size
                                                                       : 0;
  }
  int sync() override { return window_ || std::fflush(stream_) == 0 ? 0 : -1; }

 private:
  bool Put(std::string_view text) {
    if (window_) return PutInWindow(text);
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x80;
    });
    const std::string ansi =
        plain ? std::string() : InCodePage(WideOf(text), CP_ACP);
    const std::string_view bytes = plain ? text : std::string_view(ansi);
    return std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size();
  }

  bool PutInWindow(std::string_view text) {
    std::wstring wide;
    for (const wchar_t c : WideOf(text)) {
      if (c == L'\n') wide += L'\r';
      wide += c;
    }
    constexpr std::size_t kMostPerWrite = 1 << 14;
    for (std::size_t at = 0; at < wide.size();) {
      const DWORD size =
          static_cast<DWORD>(std::min(wide.size() - at, kMostPerWrite));
      DWORD written = 0;
      if (!WriteConsoleW(handle_, wide.data() + at, size, &written, nullptr) ||
          written == 0) {
        errno = ErrnoOf(GetLastError());
        return false;
      }
      at += written;
    }
    return true;
  }

  HANDLE handle_;
  std::FILE* stream_;
  bool window_;
};

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    for (int i = 1; i < argc; ++i) args.push_back(FileNameFromReport(argv[i]));
    return args;
  }
  for (int i = 1; i < count; ++i) args.push_back(InCodePage(wide[i], CP_UTF8));
  LocalFree(wide);
  return args;
}

std::vector<std::string> ExpandWildcards(const std::string& parameter) {
  const std::size_t start = LastPartStart(std::string_view(parameter));
  if (parameter.find_first_of("*?", start) == std::string::npos) {
    return {parameter};
  }
  std::vector<std::wstring> found = FilesMatching(WideOf(parameter));
  if (found.empty()) return {parameter};
  std::sort(found.begin(), found.end(), ListedBefore);
  // The folder part stays as it was typed.
  const std::string folder = parameter.substr(0, start);
  std::vector<std::string> names;
  names.reserve(found.size());
  for (const std::wstring& name : found) {
    names.push_back(folder + InCodePage(name, CP_UTF8));
  }
  return names;
}

bool IsAloneOnConsole() {
  // A command prompt shares its console with the programs it starts.
  std::array<DWORD, 2> processes;
  return GetConsoleProcessList(processes.data(),
                               static_cast<DWORD>(processes.size())) == 1;
}

std::ostream& ConsoleTextOut() {
  static ConsoleTextBuffer buffer(STD_OUTPUT_HANDLE, stdout);
  static std::ostream stream(&buffer);
  return stream;
}

std::ostream& ConsoleTextErr() {
  static ConsoleTextBuffer buffer(STD_ERROR_HANDLE, stderr);
  static std::ostream stream(&buffer);
  return stream;
}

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

bool StandardOutputIsFile() {
  // The null device is a character device, as a console is: it keeps the
  // writer, which costs it nothing to speak of.
  return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_DISK;
}

void RemoveFileOnInterrupt(const std::string& name) {
  const std::wstring wide_name = WideOf(name);
  if (wide_name.size() >= std::size(interrupt_files[0])) return;
  for (int slot = 0; slot < kInterruptFiles; ++slot) {
    if (interrupt_file_set[slot]) continue;
    std::memcpy(interrupt_files[slot], wide_name.c_str(),
                (wide_name.size() + 1) * sizeof(wchar_t));
    InterlockedExchange(&interrupt_file_set[slot], 1);
    break;
  }
  if (!handler_installed) {
    handler_installed = SetConsoleCtrlHandler(RemoveFileAndEnd, TRUE) != 0;
  }
}

void KeepFileOnInterrupt(const std::string& name) {
  const std::wstring wide_name = WideOf(name);
  bool any_left = false;
  for (int slot = 0; slot < kInterruptFiles; ++slot) {
    if (interrupt_file_set[slot] && wide_name == interrupt_files[slot]) {
      InterlockedExchange(&interrupt_file_set[slot], 0);
    }
    any_left = any_left || interrupt_file_set[slot] != 0;
  }
  if (handler_installed && !any_left) {
    SetConsoleCtrlHandler(RemoveFileAndEnd, FALSE);
    handler_installed = false;
  }
}

void HoldInterrupts() {}

void ReleaseInterrupts() {}

#include "base/platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform-windows.h"

// Names are held as UTF-8 and given to the system as UTF-16 (its wide
// calls), so that any name a player can type works on any Windows.

namespace {

// Text in the code page `code_page` as UTF-16.
std::wstring WideIn(std::string_view text, UINT code_page) {
  const int size = static_cast<int>(text.size());
  std::wstring wide(
      MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(),
                      static_cast<int>(wide.size()));
  return wide;
}

// What has the name `name`, opened only to read its attributes, whatever
// another open shares; a link is followed unless `flags` holds
// FILE_FLAG_OPEN_REPARSE_POINT.
HANDLE OpenForAttributes(const std::wstring& name, DWORD flags) {
  return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, flags | FILE_FLAG_BACKUP_SEMANTICS,
                     nullptr);
}

bool IsFolder(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The full path of `name` as the system completes it: from the current
// folder, "." and ".." resolved, each "/" made "\", the trailing dots and
// blanks of the name dropped. Empty when it cannot.
std::wstring FullPathOf(const std::wstring& name) {
  std::wstring path(GetFullPathNameW(name.c_str(), 0, nullptr, nullptr), L'\0');
  const DWORD size = GetFullPathNameW(
      name.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
  if (size == 0 || size >= path.size()) return {};
  path.resize(size);
  return path;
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

std::wstring WideOf(std::string_view text) { return WideIn(text, CP_UTF8); }

std::string InCodePage(std::wstring_view wide, UINT code_page) {
  const int size = static_cast<int>(wide.size());
  std::string text(WideCharToMultiByte(code_page, 0, wide.data(), size, nullptr,
                                       0, nullptr, nullptr),
                   '\0');
  WideCharToMultiByte(code_page, 0, wide.data(), size, text.data(),
                      static_cast<int>(text.size()), nullptr, nullptr);
  return text;
}

int OpenErrnoOf(DWORD error, const std::wstring& name) {
  if (error == ERROR_ACCESS_DENIED && IsFolder(name)) return EISDIR;
  return ErrnoOf(error);
}

bool InformationOfNamed(const std::wstring& name, DWORD flags,
                        BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE named = OpenForAttributes(name, flags);
  if (named == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(named, &info);
  const DWORD error = GetLastError();
  CloseHandle(named);
  SetLastError(error);
  return known;
}

bool SameFileOnDisk(const BY_HANDLE_FILE_INFORMATION& a,
                    const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
         a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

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

std::string_view ExecutableSuffix() { return ".exe"; }

bool ChangeDirectory(const std::string& folder) {
  if (SetCurrentDirectoryW(WideOf(folder).c_str())) return true;
  errno = ErrnoOf(GetLastError());
  return false;
}

std::string FileNameFromReport(std::string_view bytes) {
  return InCodePage(WideIn(bytes, CP_ACP), CP_UTF8);
}

std::size_t DriveLength(std::string_view path) {
  const bool letter = path.size() >= 2 && ((path[0] >= 'A' && path[0] <= 'Z') ||
                                           (path[0] >= 'a' && path[0] <= 'z'));
  return letter && path[1] == ':' ? 2 : 0;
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

std::FILE* OpenFile(const std::string& name, const char* mode) {
  const std::wstring wide_name = WideOf(name);
  std::FILE* file = _wfopen(wide_name.c_str(), WideOf(mode).c_str());
  if (file == nullptr) {
    if (errno == EACCES && IsFolder(wide_name)) errno = EISDIR;
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(HandleOf(file), &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    std::fclose(file);
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

FileKind KindOfFile(const std::string& name) {
  const HANDLE named = OpenForAttributes(WideOf(name), 0);
  if (named == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(GetLastError());
    return errno == ENOENT ? FileKind::kMissing : FileKind::kUnknown;
  }
  FileKind kind = FileKind::kOther;  // a device, a pipe
  if (GetFileType(named) == FILE_TYPE_DISK) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(named, &info)) {
      errno = ErrnoOf(GetLastError());
      kind = FileKind::kUnknown;
    } else {
      kind = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY
                 ? FileKind::kFolder
                 : FileKind::kPlainFile;
    }
  }
  CloseHandle(named);
  return kind;
}

bool IsLink(const std::string& name) {
  const DWORD attributes = GetFileAttributesW(WideOf(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool RemoveFile(const std::string& name) {
  if (DeleteFileW(WideOf(name).c_str())) return true;
  errno = ErrnoOf(GetLastError());
  return false;
}

bool SameFile(const std::string& a, const std::string& b) {
  const std::wstring wide_a = WideOf(a);
  const std::wstring wide_b = WideOf(b);
  BY_HANDLE_FILE_INFORMATION info_a;
  BY_HANDLE_FILE_INFORMATION info_b;
  if (InformationOfNamed(wide_a, 0, info_a) &&
      InformationOfNamed(wide_b, 0, info_b)) {
    return SameFileOnDisk(info_a, info_b);
  }
  // A name not made yet: the file it would make, named as the system names
  // it, letter case aside.
  const std::wstring path_a = FullPathOf(wide_a);
  const std::wstring path_b = FullPathOf(wide_b);
  return !path_a.empty() &&
         CompareStringOrdinal(path_a.data(), static_cast<int>(path_a.size()),
                              path_b.data(), static_cast<int>(path_b.size()),
                              TRUE) == CSTR_EQUAL;
}

/*
 * Turns system error codes into errno values, converts text between UTF-16 and code pages, and
 * asks the system what a name leads to. Names pass through WideOf before a wide call and come back
 * through InCodePage. The opening helpers leave their failure in the thread's last error, so a
 * caller reads it before another system call can change it.
 */
#include "base/platform-windows-common.h"

#include <io.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

int ErrnoOf(DWORD error) {
  switch (error) {
    // Callers branch on these groups: KindOfFile reports a missing file for ENOENT alone, so
    // moving a code changes more than a message.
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

std::wstring WideIn(std::string_view text, UINT code_page) {
  const int size = static_cast<int>(text.size());
  // The first call only measures, the second fills. The explicit size means no terminator is
  // counted, and empty text gives an empty string.
  std::wstring wide(
      MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(),
                      static_cast<int>(wide.size()));
  return wide;
}

bool IsFolder(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  // The failure value has every bit set, so without the first test a missing name would pass as a
  // folder.
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

HANDLE OpenForAttributes(const std::wstring& name, DWORD flags) {
  return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, flags | FILE_FLAG_BACKUP_SEMANTICS,
                     nullptr);
}

std::wstring WideOf(std::string_view text) { return WideIn(text, CP_UTF8); }

std::string InCodePage(std::wstring_view wide, UINT code_page) {
  const int size = static_cast<int>(wide.size());
  // For CP_UTF8 the last two arguments must be null, or the call fails.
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
  // Saved because CloseHandle may overwrite it.
  const DWORD error = GetLastError();
  CloseHandle(named);
  SetLastError(error);
  return known;
}

bool SameFileOnDisk(const BY_HANDLE_FILE_INFORMATION& a,
                    const BY_HANDLE_FILE_INFORMATION& b) {
  // A file index is unique only within its volume.
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
         a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// L'a' (97) becomes L'A' (65); accented letters stay unchanged.
wchar_t Upper(wchar_t c) { return c >= L'a' && c <= L'z' ? c - 32 : c; }

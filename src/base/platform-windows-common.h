#ifndef KT2QUOR_BASE_PLATFORM_WINDOWS_COMMON_H_
#define KT2QUOR_BASE_PLATFORM_WINDOWS_COMMON_H_

// The helpers that the Windows platform files share, the files'
// (platform-windows-files.cc) and the console's (platform-windows-console.cc):
// error numbers, handles, names in UTF-16 and in code pages, a name's file.
// They call nothing of those files. Nothing else includes this header.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// The errno for a system error code.
int ErrnoOf(DWORD error);

// The system's handle of an open C stream.
HANDLE HandleOf(std::FILE* file);

// Text in the code page `code_page` as UTF-16.
std::wstring WideIn(std::string_view text, UINT code_page);

// A name as it is held (UTF-8) in the system's UTF-16; a byte that is no
// UTF-8 becomes U+FFFD.
std::wstring WideOf(std::string_view text);

// Wide text in the code page `code_page`: CP_UTF8 gives a name as it is
// held; a character that the code page lacks becomes its default ("?").
std::string InCodePage(std::wstring_view wide, UINT code_page);

// True when a folder has the name `name`.
bool IsFolder(const std::wstring& name);

// The errno of a failed open of `name`: a folder, which refuses to be
// opened as a file with "access denied", gives EISDIR, as elsewhere.
int OpenErrnoOf(DWORD error, const std::wstring& name);

// What has the name `name`, opened only to read its attributes, whatever
// another open shares; a link is followed unless `flags` holds
// FILE_FLAG_OPEN_REPARSE_POINT.
HANDLE OpenForAttributes(const std::wstring& name, DWORD flags);

// What has the name `name`, opened only to read its attributes (a link is
// followed unless `flags` holds FILE_FLAG_OPEN_REPARSE_POINT): fills `info`
// and gives true; or false, the system's error left for GetLastError.
bool InformationOfNamed(const std::wstring& name, DWORD flags,
                        BY_HANDLE_FILE_INFORMATION& info);

// True when both describe one file on disk: its volume and its index there.
bool SameFileOnDisk(const BY_HANDLE_FILE_INFORMATION& a,
                    const BY_HANDLE_FILE_INFORMATION& b);

// A letter from "a" to "z" as its capital; any other character as it is.
wchar_t Upper(wchar_t c);

// Where the last part of `path` begins: after its last "\\" or "/", or after
// the drive of "N:name".
template <typename Char>
std::size_t LastPartStart(std::basic_string_view<Char> path) {
  for (std::size_t at = path.size(); at > 0; --at) {
    if (path[at - 1] == Char('\\') || path[at - 1] == Char('/')) return at;
  }
  const bool drive = path.size() >= 2 && path[1] == Char(':') &&
                     ((path[0] >= Char('A') && path[0] <= Char('Z')) ||
                      (path[0] >= Char('a') && path[0] <= Char('z')));
  return drive ? 2 : 0;
}

#endif  // KT2QUOR_BASE_PLATFORM_WINDOWS_COMMON_H_

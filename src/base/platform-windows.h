#ifndef KT2QUOR_BASE_PLATFORM_WINDOWS_H_
#define KT2QUOR_BASE_PLATFORM_WINDOWS_H_

// What the Windows platform files share: platform-windows.cc (keys, memory,
// syncs, locks, interrupts), platform-windows-names.cc (file names, their
// identity, the command line and the console's text) and
// platform-windows-command.cc (wildcards, device names, whether an output
// could be made, the desktop's console). Nothing else includes it.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

// The errno for a system error code.
int ErrnoOf(DWORD error);

// The system's handle of an open C stream.
HANDLE HandleOf(std::FILE* file);

// A name as it is held (UTF-8) in the system's UTF-16; a byte that is no
// UTF-8 becomes U+FFFD.
std::wstring WideOf(std::string_view text);

// Wide text in the code page `code_page`: CP_UTF8 gives a name as it is
// held; a character that the code page lacks becomes its default ("?").
std::string InCodePage(std::wstring_view wide, UINT code_page);

// The errno of a failed open of `name`: a folder, which refuses to be
// opened as a file with "access denied", gives EISDIR, as elsewhere.
int OpenErrnoOf(DWORD error, const std::wstring& name);

// What has the name `name`, opened only to read its attributes (a link is
// followed unless `flags` holds FILE_FLAG_OPEN_REPARSE_POINT): fills `info`
// and gives true; or false, the system's error left for GetLastError.
bool InformationOfNamed(const std::wstring& name, DWORD flags,
                        BY_HANDLE_FILE_INFORMATION& info);

// True when both describe one file on disk: its volume and its index there.
bool SameFileOnDisk(const BY_HANDLE_FILE_INFORMATION& a,
                    const BY_HANDLE_FILE_INFORMATION& b);

#endif  // KT2QUOR_BASE_PLATFORM_WINDOWS_H_

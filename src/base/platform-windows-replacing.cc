// The platform calls that replace a file whole: a new file of a temporary
// name beside it, which takes its name at the end by the system's replacing
// rename. Names are held as UTF-8 and given to the system as UTF-16.

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "base/platform-windows-common.h"
#include "base/platform.h"

namespace {

// Names tried for one file before the run gives up.
constexpr int kNameAttempts = 100;

// How long a replacement waits for a program that holds the earlier file
// open (a viewer of the old report), and between two tries.
constexpr ULONGLONG kBusyWaitMilliseconds = 2000;
constexpr DWORD kBusyPauseMilliseconds = 50;

// The `attempt`th temporary name beside `name`: "kt2quor-PID-N.tmp" in its
// folder, which no other process tries.
std::wstring TemporaryNameBeside(const std::wstring& name, int attempt) {
  const std::wstring folder =
      name.substr(0, LastPartStart(std::wstring_view(name)));
  return folder + L"kt2quor-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(attempt) + L".tmp";
}

// True for the errors of a file that another program holds open: it may
// let go within the wait.
bool IsBusy(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED;
}

// Waits, for up to 2 seconds, until no program holds the file `name` open
// without letting it be removed (as a viewer of the old report may hold
// it). NO_ERROR once none does or the file is gone, else the system's
// error. The replacement itself is tried only then, once: a failed one may
// leave files of the system's own behind.
DWORD WaitUntilReplaceable(const std::wstring& name) {
  const ULONGLONG started = GetTickCount64();
  for (;;) {
    const HANDLE file =
        CreateFileW(name.c_str(), DELETE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return NO_ERROR;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return NO_ERROR;
    if (!IsBusy(error) || GetTickCount64() - started >= kBusyWaitMilliseconds) {
      return error;
    }
    Sleep(kBusyPauseMilliseconds);
  }
}

// The earlier file replaced, its attributes and access rights kept; where
// there is none (or the system removed it and could not rename the
// replacement), a rename that replaces. NO_ERROR or the system's error.
DWORD Replace(const std::wstring& from, const std::wstring& to) {
  if (ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                   REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    return NO_ERROR;
  }
  const DWORD error = GetLastError();
  if (error != ERROR_FILE_NOT_FOUND &&
      error != ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
    return error;
  }
  if (MoveFileExW(from.c_str(), to.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return NO_ERROR;
  }
  return GetLastError();
}

}  // namespace

bool OpenReplacementFile(const std::string& name, ReplacementFile& made) {
  made = ReplacementFile();
  const std::wstring wide_name = WideOf(name);
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::wstring temp_name;
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < kNameAttempts && error == ERROR_FILE_EXISTS;
       ++attempt) {
    temp_name = TemporaryNameBeside(wide_name, attempt);
    // Shared for deletion, so that an interrupt can remove it while open.
    handle = CreateFileW(temp_name.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    error = handle == INVALID_HANDLE_VALUE ? GetLastError() : NO_ERROR;
  }
  if (error != NO_ERROR) {
    errno = OpenErrnoOf(error, temp_name);
    return false;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                 _O_WRONLY | _O_BINARY);
  std::FILE* file = fd < 0 ? nullptr : _fdopen(fd, "wb");
  if (file == nullptr) {
    const int open_error = errno;
    if (fd < 0) {
      CloseHandle(handle);
    } else {
      _close(fd);
    }
    DeleteFileW(temp_name.c_str());
    errno = open_error;
    return false;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);
  made.file = file;
  made.temp_name = InCodePage(temp_name, CP_UTF8);
  return true;
}

bool PutReplacementInPlace(ReplacementFile& replacement,
                           const std::string& name) {
  // The system renames a file by its name once it is closed.
  std::fclose(replacement.file);
  replacement.file = nullptr;
  const std::wstring from = WideOf(replacement.temp_name);
  const std::wstring to = WideOf(name);
  DWORD error = WaitUntilReplaceable(to);
  if (error == NO_ERROR) error = Replace(from, to);
  if (error != NO_ERROR) DeleteFileW(from.c_str());
  replacement = ReplacementFile();
  if (error == NO_ERROR) return true;
  // A file held open elsewhere is refused access, as its other writes are.
  errno =
      ErrnoOf(error == ERROR_UNABLE_TO_REMOVE_REPLACED ? ERROR_SHARING_VIOLATION
                                                       : error);
  return false;
}

void DiscardReplacement(ReplacementFile& replacement) noexcept {
  if (replacement.file == nullptr) return;
  std::fclose(replacement.file);
  DeleteFileW(WideOf(replacement.temp_name).c_str());
  replacement = ReplacementFile();
}

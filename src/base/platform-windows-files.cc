// The platform calls on files and their names: making, opening, kinds and
// identity, reads, writes and syncs, locks, renames and removals. Names are
// held as UTF-8 and given to the system as UTF-16 (its wide calls), so that
// any name a player can type works on any Windows.

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform-windows-common.h"
#include "base/platform.h"

namespace {

// The run's lock is one byte far beyond the end of any store: Windows locks
// bar other handles from the locked bytes, and a store's own bytes must stay
// readable (mktdump reads without locking).
constexpr DWORD kLockOffsetHigh = 0x40000000;  // byte 2^62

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

// CreateFileW's open, shared as the C library's fopen shares it.
HANDLE OpenForMaking(const std::wstring& name, DWORD access, DWORD how,
                     DWORD flags) {
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, how, flags, nullptr);
}

}  // namespace

bool IsReservedDeviceName(const std::string& name) {
  const std::wstring wide = WideOf(name);
  std::wstring_view part = wide;
  part.remove_prefix(LastPartStart(part));
  // The system drops a name's trailing dots and blanks, and the blanks
  // before its extension (or a stream's ":").
  while (!part.empty() && (part.back() == L'.' || part.back() == L' ')) {
    part.remove_suffix(1);
  }
  part = part.substr(0, part.find_first_of(L".:"));
  while (!part.empty() && part.back() == L' ') part.remove_suffix(1);
  std::wstring upper(part);
  std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
  // The console's own input and output.
  if (upper == L"CONIN$" || upper == L"CONOUT$") return true;
  if (part.size() != 3 && part.size() != 4) return false;
  if (upper == L"CON" || upper == L"PRN" || upper == L"AUX" ||
      upper == L"NUL") {
    return true;
  }
  return upper.size() == 4 &&
         (upper.starts_with(L"COM") || upper.starts_with(L"LPT")) &&
         upper[3] >= L'1' && upper[3] <= L'9';
}

int ErrorOfMaking(const std::string& name) {
  const std::wstring wide = WideOf(name);
  // An existing file, opened for writing as making it opens it, and closed
  // unwritten; a link is followed.
  const HANDLE existing =
      OpenForMaking(wide, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (existing != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(existing, &info);
    CloseHandle(existing);
    // Making a file over a hidden or system file is refused.
    constexpr DWORD kNotMadeOver =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return known && (info.dwFileAttributes & kNotMadeOver) != 0 ? EACCES : 0;
  }
  const DWORD error = GetLastError();
  if (error != ERROR_FILE_NOT_FOUND) return OpenErrnoOf(error, wide);
  // A missing file in an existing folder: made, and gone again as its only
  // handle closes, even if the process ends meanwhile.
  const HANDLE made =
      OpenForMaking(wide, GENERIC_WRITE | DELETE, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE);
  if (made != INVALID_HANDLE_VALUE) {
    CloseHandle(made);
    return 0;
  }
  // The name is there but leads nowhere (a link to a missing file), or the
  // file came meanwhile: the making itself will tell.
  const DWORD made_error = GetLastError();
  return made_error == ERROR_FILE_EXISTS ? 0 : OpenErrnoOf(made_error, wide);
}

namespace {

enum class OpenProbe { kOpened, kHeld, kRefused };

// Opens `name` with `access`, shared with every other open, and closes it
// again: kHeld when another program's open or lock of the file refuses it
// (a sharing or lock violation), kRefused for any other failure.
OpenProbe ProbeOpen(const std::wstring& name, DWORD access) {
  const HANDLE file =
      CreateFileW(name.c_str(), access,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
               ? OpenProbe::kHeld
               : OpenProbe::kRefused;
  }
  // A lock on the file's start shows only as its bytes are read.
  char byte;
  DWORD read = 0;
  const bool locked = (access & GENERIC_READ) != 0 &&
                      !ReadFile(file, &byte, 1, &read, nullptr) &&
                      GetLastError() == ERROR_LOCK_VIOLATION;
  CloseHandle(file);
  return locked ? OpenProbe::kHeld : OpenProbe::kOpened;
}

// True when another program keeps `name` from this one: it holds the file
// open without sharing it (to read, to write, or, when this one may read
// and write it, to remove or replace it), or has locked its start.
bool IsHeldByAnother(const std::wstring& name) {
  if (ProbeOpen(name, GENERIC_READ) == OpenProbe::kHeld) return true;
  const OpenProbe writing = ProbeOpen(name, GENERIC_READ | GENERIC_WRITE);
  if (writing != OpenProbe::kOpened) return writing == OpenProbe::kHeld;
  // Read and written freely, the file was refused something else: its
  // removal, as replacing it removes it, which a viewer that holds it open
  // without sharing that refuses.
  return ProbeOpen(name, DELETE) == OpenProbe::kHeld;
}

}  // namespace

FailureCause CauseOfFailure(const std::string& name, int error) {
  if (error == EROFS) return FailureCause::kReadOnlyFolder;
  const std::wstring wide = WideOf(name);
  if (error == ENOENT) {
    if (const std::size_t drive = DriveLength(name); drive > 0) {
      const std::wstring root = wide.substr(0, drive) + L"\\";
      if (GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR) {
        return FailureCause::kMissingDrive;
      }
    }
    const std::size_t part = LastPartStart(std::wstring_view(wide));
    if (part == 0) return FailureCause::kNotKnown;
    const DWORD folder = GetFileAttributesW(wide.substr(0, part).c_str());
    const DWORD why = GetLastError();
    const bool missing =
        folder == INVALID_FILE_ATTRIBUTES &&
        (why == ERROR_PATH_NOT_FOUND || why == ERROR_FILE_NOT_FOUND ||
         why == ERROR_INVALID_DRIVE);
    return missing ? FailureCause::kMissingFolder : FailureCause::kNotKnown;
  }
  if (error != EACCES && error != EPERM) return FailureCause::kNotKnown;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
      (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return FailureCause::kReadOnlyFile;
  }
  return IsHeldByAnother(wide) ? FailureCause::kInUse
                               : FailureCause::kNoPermission;
}

std::string_view WritableCommandStart() { return "attrib -r "; }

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

std::string FolderOf(std::string_view name) {
  const std::size_t drive = DriveLength(name);
  const std::size_t separator = name.find_last_of("/\\");
  if (separator == std::string_view::npos || separator < drive) {
    return std::string(name.substr(0, drive));
  }
  // "/x" is in the root "/", "C:\x" in "C:\", not in "" or "C:".
  const bool keeps_separator = separator == drive;
  return std::string(name.substr(0, separator + (keeps_separator ? 1 : 0)));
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

std::FILE* OpenPlainFileToRead(const std::string& name) {
  std::FILE* file = OpenFile(name, "rb");
  if (file == nullptr || GetFileType(HandleOf(file)) == FILE_TYPE_DISK) {
    return file;
  }
  std::fclose(file);
  errno = EINVAL;
  return nullptr;
}

std::optional<std::int64_t> ModificationTime(const std::string& name) {
  const HANDLE named = OpenForAttributes(WideOf(name), 0);
  if (named == INVALID_HANDLE_VALUE) return std::nullopt;
  FILETIME written;
  const bool told = GetFileTime(named, nullptr, nullptr, &written) != 0;
  CloseHandle(named);
  if (!told) return std::nullopt;
  // In 100 ns steps.
  return static_cast<std::int64_t>(
      (std::uint64_t{written.dwHighDateTime} << 32) | written.dwLowDateTime);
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

std::string FileNameLedTo(const std::string& name) {
  // A device is no file in a folder: its full name ("\\.\CONOUT$") is
  // not one the system tells the kind of.
  if (IsReservedDeviceName(name)) return name;
  const std::wstring wide = WideOf(name);
  std::wstring path = FullPathOf(wide);
  if (IsLink(name)) {
    // The file at the link's end, named as the system names it there.
    const HANDLE named = OpenForAttributes(wide, 0);
    if (named != INVALID_HANDLE_VALUE) {
      std::wstring final_path(32768, L'\0');
      const DWORD size = GetFinalPathNameByHandleW(
          named, final_path.data(), static_cast<DWORD>(final_path.size()),
          FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
      CloseHandle(named);
      if (size > 0 && size < final_path.size()) {
        final_path.resize(size);
        // "\\?\C:\..." and "\\?\UNC\server\..." as they are written.
        if (final_path.starts_with(L"\\\\?\\UNC\\")) {
          path = L"\\" + final_path.substr(7);
        } else if (final_path.starts_with(L"\\\\?\\")) {
          path = final_path.substr(4);
        }
      }
    }
  }
  return path.empty() ? name : InCodePage(path, CP_UTF8);
}

bool CanReplaceByRenaming(const std::string& name) {
  const std::wstring wide = WideOf(name);
  // A file made and gone again as its handle closes tells whether the
  // folder takes one.
  const std::wstring probe =
      wide.substr(0, LastPartStart(std::wstring_view(wide))) + L"kt2quor-" +
      std::to_wstring(GetCurrentProcessId()) + L"-probe.tmp";
  const HANDLE made =
      OpenForMaking(probe, GENERIC_WRITE | DELETE, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE);
  if (made == INVALID_HANDLE_VALUE) return false;
  CloseHandle(made);
  // Whether the earlier file may be removed cannot be asked while another
  // program holds it open (a viewer, which the replacement waits for): a
  // file whose access rights forbid it ends the run at the replacement.
  return true;
}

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

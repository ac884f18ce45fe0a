// The platform calls on files: making, opening, kinds and identity, reads,
// writes and syncs, locks and removals. Names are the bytes the system
// takes.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/platform-posix-common.h"
#include "base/platform.h"

bool IsReservedDeviceName(const std::string& /*name*/) { return false; }

std::string FolderToOpen(std::string_view name) {
  const std::string folder = FolderOf(name);
  return folder.empty() ? "." : folder;
}

std::string PathOfOpenFile(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

namespace {

// The longest last part of a name that the usual file systems take.
constexpr std::size_t kLongestOwnName = 255;

// The name a link leads to, read relative to the link's folder; `name`
// itself when it is no link, and "" when the link cannot be read.
std::string LinkTarget(const std::string& name) {
  std::string target(4096, '\0');
  const ssize_t length = readlink(name.c_str(), target.data(), target.size());
  if (length < 0) return errno == EINVAL ? name : std::string();
  target.resize(static_cast<std::size_t>(length));
  const std::size_t slash = name.find_last_of('/');
  if (target.front() == '/' || slash == std::string::npos) return target;
  return name.substr(0, slash + 1) + target;
}

// Where the chain of links from `name` ends, followed as the system
// follows it (at most 40 links): `name` itself when it is no link, "" when
// a link cannot be read.
std::string EndOfLinks(std::string name) {
  for (int links = 0; links < 40 && IsLink(name); ++links) {
    name = LinkTarget(name);
    if (name.empty()) return "";
  }
  return name;
}

// The folder in which making `name` makes its file: a link that leads
// nowhere makes its target. "" for a name that is no file's.
std::string FolderOfMaking(const std::string& name) {
  const std::string end = EndOfLinks(name);
  return end.empty() ? "" : FolderToOpen(end);
}

// 0 when a new file could be made in `folder` now, else the error that
// making it gives. An unnamed file (O_TMPFILE) is made and closed, which
// leaves nothing behind; where the system has none, the folder's
// permissions and its file system's read-only flag tell.
int ErrorOfMakingIn(const std::string& folder) {
#ifdef O_TMPFILE
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    close(fd);
    return 0;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
#endif
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  struct statvfs system;
  if (statvfs(folder.c_str(), &system) == 0 && (system.f_flag & ST_RDONLY)) {
    return EROFS;
  }
  return access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

}  // namespace

int ErrorOfMaking(const std::string& name) {
  struct stat info;
  if (stat(name.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    // Opened for writing without being cut or made: nothing changes.
    const int fd =
        open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    close(fd);
    return 0;
  }
  if (errno != ENOENT) return errno;
  // A name that ends in "/" names a folder, which making a file never makes.
  if (!name.empty() && name.back() == '/') return EISDIR;
  const std::size_t slash = name.find_last_of('/');
  const std::size_t own_length =
      slash == std::string::npos ? name.size() : name.size() - slash - 1;
  if (own_length > kLongestOwnName) return ENAMETOOLONG;
  const std::string folder = FolderOfMaking(name);
  return folder.empty() ? ENOENT : ErrorOfMakingIn(folder);
}

FailureCause CauseOfFailure(const std::string& name, int error) {
  if (error == EROFS) return FailureCause::kReadOnlyFolder;
  if (error != ENOENT && error != EACCES && error != EPERM) {
    return FailureCause::kNotKnown;
  }
  const std::string folder = FolderOfMaking(name);
  if (folder.empty()) return FailureCause::kNotKnown;
  struct stat info;
  if (error == ENOENT) {
    const bool missing = stat(folder.c_str(), &info) != 0 && errno == ENOENT;
    return missing ? FailureCause::kMissingFolder : FailureCause::kNotKnown;
  }
  if (stat(name.c_str(), &info) == 0) {
    // Readable, but its owner (who runs this) took away its write bit.
    const bool read_only = info.st_uid == geteuid() &&
                           (info.st_mode & S_IWUSR) == 0 &&
                           access(name.c_str(), R_OK) == 0;
    return read_only ? FailureCause::kReadOnlyFile
                     : FailureCause::kNoPermission;
  }
  const bool folder_refuses =
      errno == ENOENT && access(folder.c_str(), W_OK | X_OK) != 0;
  return folder_refuses ? FailureCause::kReadOnlyFolder
                        : FailureCause::kNoPermission;
}

std::string_view WritableCommandStart() { return "chmod u+w "; }

bool ChangeDirectory(const std::string& folder) {
  return chdir(folder.c_str()) == 0;
}

std::string FileNameFromReport(std::string_view bytes) {
  return std::string(bytes);
}

std::size_t DriveLength(std::string_view /*path*/) { return 0; }

std::string FolderOf(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return "";
  // "/x" is in the root "/", not in "".
  return std::string(name.substr(0, slash == 0 ? 1 : slash));
}

std::FILE* OpenFile(const std::string& name, const char* mode) {
  std::FILE* file = std::fopen(name.c_str(), mode);
  if (file == nullptr) return nullptr;
  // A folder opens for reading here; its read would fail. A status call
  // that fails fails the open.
  struct stat info;
  const bool known = fstat(fileno(file), &info) == 0;
  if (!known || S_ISDIR(info.st_mode)) {
    const int error = known ? EISDIR : errno;
    std::fclose(file);
    errno = error;
    return nullptr;
  }
  return file;
}

FileKind KindOfFile(const std::string& name) {
  struct stat info;
  if (stat(name.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? FileKind::kMissing
                                               : FileKind::kUnknown;
  }
  if (S_ISREG(info.st_mode)) return FileKind::kPlainFile;
  return S_ISDIR(info.st_mode) ? FileKind::kFolder : FileKind::kOther;
}

std::optional<std::int64_t> ModificationTime(const std::string& name) {
  struct stat info;
  if (stat(name.c_str(), &info) != 0) return std::nullopt;
  return std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 +
         info.st_mtim.tv_nsec;
}

bool IsLink(const std::string& name) {
  struct stat info;
  return lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool RemoveFile(const std::string& name) {
  return std::remove(name.c_str()) == 0;
}

namespace {

// The full path of `name` as the system resolves it: its folder with every
// link followed, then its last part. Where the folder cannot be resolved
// (it does not exist), the path as written, "." and ".." taken away.
std::filesystem::path ResolvedPath(const std::string& name) {
  // One call for a bare name: realpath of "." asks only for the current
  // folder.
  char* const resolved = realpath(FolderToOpen(name).c_str(), nullptr);
  if (resolved == nullptr) {
    std::error_code error;
    const auto path = std::filesystem::absolute(name, error);
    return error ? std::filesystem::path() : path.lexically_normal();
  }
  std::filesystem::path path(resolved);
  std::free(resolved);
  const std::size_t slash = name.rfind('/');
  return (path / name.substr(slash + 1)).lexically_normal();
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  const auto path_a = ResolvedPath(a);
  return !path_a.empty() && path_a == ResolvedPath(b);
}

std::string FileNameLedTo(const std::string& name) {
  const std::string end = EndOfLinks(name);
  if (end.empty()) return name;
  const std::filesystem::path resolved = ResolvedPath(end);
  return resolved.empty() ? end : resolved.string();
}

bool CanReplaceByRenaming(const std::string& name) {
  const std::string folder = FolderToOpen(name);
  if (ErrorOfMakingIn(folder) != 0) return false;
  struct stat file;
  if (lstat(name.c_str(), &file) != 0) return errno == ENOENT;
  struct stat dir;
  if (stat(folder.c_str(), &dir) != 0) return false;
  // In a folder with the sticky bit only the file's owner, the folder's
  // and the superuser may rename onto a file.
  const uid_t me = geteuid();
  return (dir.st_mode & S_ISVTX) == 0 || me == 0 || file.st_uid == me ||
         dir.st_uid == me;
}

bool SizeOfPlainFile(std::FILE* file, std::optional<std::uint64_t>& size) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0) return false;
  size.reset();
  if (S_ISREG(info.st_mode)) size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

bool SyncFile(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
  return fsync(fileno(file)) == 0;
}

void StartSyncingFile(std::FILE* file) {
#ifdef SYNC_FILE_RANGE_WRITE
  if (std::fflush(file) == 0) {
    sync_file_range(fileno(file), 0, 0, SYNC_FILE_RANGE_WRITE);
  }
#else
  (void)file;
#endif
}

bool WriteFileAt(std::FILE* file, std::uint64_t offset, const void* data,
                 std::size_t size) {
  const int fd = fileno(file);
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = pwrite(fd, bytes, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

// 0 when the open `fd` is a plain file, which is then read and written
// waiting as usual; else the error: EISDIR for a folder, EINVAL for
// anything else that is no plain file, or the system's.
int ErrorUnlessPlainFile(int fd) {
  struct stat info;
  int flags = 0;
  if (fstat(fd, &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return EINVAL;
  if ((flags = fcntl(fd, F_GETFL)) == -1 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return errno;
  }
  return 0;
}

}  // namespace

std::FILE* StreamOrClose(int fd, int error, const char* mode) {
  std::FILE* file = error == 0 ? fdopen(fd, mode) : nullptr;
  if (file == nullptr) {
    if (error == 0) error = errno;
    close(fd);
    errno = error;
  }
  return file;
}

std::FILE* OpenPlainFileToRead(const std::string& name) {
  // O_NONBLOCK: a FIFO of that name must not hold the open.
  const int fd =
      open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return StreamOrClose(fd, ErrorUnlessPlainFile(fd), "rb");
}

std::FILE* OpenPlainFile(const std::string& name, bool* made) {
  // O_NONBLOCK: a FIFO of that name must not hold the open; it is refused
  // below like anything else that is no plain file.
  constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = -1;
  bool created = false;
  // Made here, or else opened as it is; a file that goes between the two
  // opens is made anew.
  for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
    fd = open(name.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = open(name.c_str(), kFlags);
    if (fd < 0 && errno != ENOENT) break;
  }
  if (fd < 0) return nullptr;
  if (made != nullptr) *made = created;
  std::FILE* file = StreamOrClose(fd, ErrorUnlessPlainFile(fd), "r+b");
  if (file == nullptr) {
    // A file made here goes with the failure.
    const int error = errno;
    if (created) unlink(name.c_str());
    errno = error;
    return nullptr;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

bool TruncateFile(std::FILE* file, std::uint64_t size) {
  int result;
  do {
    result = ftruncate(fileno(file), static_cast<off_t>(size));
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

FileLock LockFile(std::FILE* file) {
  // flock belongs to the open file, so a second open in the same process is
  // refused too, and the lock follows the file to a new name.
  int result;
  do {
    result = flock(fileno(file), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return FileLock::kTaken;
  return errno == EWOULDBLOCK ? FileLock::kHeldElsewhere : FileLock::kFailed;
}

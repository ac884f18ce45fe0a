// The platform calls on file names, their kinds and the console's text
// streams, as platform-windows-names.cc has them on Windows: here names are
// the bytes the system takes.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "base/platform.h"

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::vector<std::string> ExpandWildcards(const std::string& parameter) {
  return {parameter};
}

std::string_view ExecutableSuffix() { return ""; }

bool IsReservedDeviceName(const std::string& /*name*/) { return false; }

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

// The folder in which making `name` makes its file: a link that leads
// nowhere makes its target, so its chain is followed (as the system does,
// for at most 40 links). "" for a name that is no file's.
std::string FolderOfMaking(std::string name) {
  for (int links = 0; links < 40 && IsLink(name); ++links) {
    name = LinkTarget(name);
    if (name.empty()) return "";
  }
  const std::size_t slash = name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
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

bool IsAloneOnConsole() { return false; }

bool ChangeDirectory(const std::string& folder) {
  return chdir(folder.c_str()) == 0;
}

std::string FileNameFromReport(std::string_view bytes) {
  return std::string(bytes);
}

std::size_t DriveLength(std::string_view /*path*/) { return 0; }

std::ostream& ConsoleTextOut() { return std::cout; }

std::ostream& ConsoleTextErr() { return std::cerr; }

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

bool IsLink(const std::string& name) {
  struct stat info;
  return lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool RemoveFile(const std::string& name) {
  return std::remove(name.c_str()) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  const auto path_a = std::filesystem::absolute(a, error).lexically_normal();
  if (error) return false;
  const auto path_b = std::filesystem::absolute(b, error).lexically_normal();
  return !error && path_a == path_b;
}

// The calls that give a planet store's build its name by its open file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "base/platform.h"

namespace {

// The folder of a file name: "." for a bare name.
std::string FolderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// The open file as a name that leads to it, through which a file without
// a name is given one.
std::string PathOfOpenFile(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

std::FILE* OpenUnnamedFile(const std::string& beside) {
#ifdef O_TMPFILE
  // Without O_EXCL, so that it can be given a name.
  const int fd =
      open(FolderOf(beside).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  // It is named through /proc; where that does not lead to it, a named
  // file serves instead.
  struct stat open_file;
  struct stat through_path;
  int error = 0;
  if (fstat(fd, &open_file) != 0 ||
      stat(PathOfOpenFile(fd).c_str(), &through_path) != 0) {
    error = errno;
  } else if (open_file.st_dev != through_path.st_dev ||
             open_file.st_ino != through_path.st_ino) {
    error = EOPNOTSUPP;
  }
  std::FILE* file = error == 0 ? fdopen(fd, "r+b") : nullptr;
  if (file == nullptr) {
    if (error == 0) error = errno;
    close(fd);
    errno = error;
    return nullptr;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
#else
  (void)beside;
  errno = ENOSYS;
  return nullptr;
#endif
}

bool LinkUnnamedFile(std::FILE* file, const std::string& to) {
  // A link never replaces a name: EEXIST.
  const int fd = fileno(file);
  if (linkat(AT_FDCWD, PathOfOpenFile(fd).c_str(), AT_FDCWD, to.c_str(),
             AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  const int error = errno;
#ifdef AT_EMPTY_PATH
  // Where /proc is gone meanwhile, the file itself, as far as the system
  // permits it.
  if (error == ENOENT &&
      linkat(fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0) {
    return true;
  }
#endif
  errno = error;
  return false;
}

bool RenameOpenFile(std::FILE* file, const std::string& from,
                    const std::string& to) {
  // Checked with every interrupt held by the caller, just before the
  // rename: a file put under `from` by another program stays as it is.
  if (NamingOf(file, from) == FileNaming::kNotItsName) {
    errno = ENOENT;
    return false;
  }
  return RenameWithoutReplacing(from, to);
}

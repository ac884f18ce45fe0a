// The platform calls that give files their names: how a name stands to an
// open file, renames that replace nothing, files without a name and the
// names they are given. Names are the bytes the system takes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "base/platform-posix-common.h"
#include "base/platform.h"

FileNaming NamingOf(std::FILE* file, const std::string& name) {
  struct stat open_file;
  struct stat named;
  if (fstat(fileno(file), &open_file) != 0) return FileNaming::kUnknown;
  if (lstat(name.c_str(), &named) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? FileNaming::kNotItsName
                                               : FileNaming::kUnknown;
  }
  if (open_file.st_dev != named.st_dev || open_file.st_ino != named.st_ino) {
    return FileNaming::kNotItsName;
  }
  return open_file.st_nlink == 1 ? FileNaming::kOnlyName
                                 : FileNaming::kOneOfItsNames;
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
#endif
  // Without a rename that refuses to replace: a second name, then the first
  // one goes. Should the process die between the two, the file keeps both
  // names; neither is lost.
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  // A file system without hard links: the plain rename, once nothing has
  // the name. Only a run holding the store's lock renames onto it.
  struct stat named;
  if (lstat(to.c_str(), &named) == 0) {
    errno = EEXIST;
    return false;
  }
  if (errno != ENOENT) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::FILE* OpenUnnamedFile(const std::string& beside) {
#ifdef O_TMPFILE
  // Without O_EXCL, so that it can be given a name.
  const int fd =
      open(FolderToOpen(beside).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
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
  std::FILE* file = StreamOrClose(fd, error, "r+b");
  if (file != nullptr) std::setvbuf(file, nullptr, _IONBF, 0);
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

namespace {

// True when the open file has no name left: another file took its last
// one. Linked through its descriptor, such a file gives ENOENT.
bool HasLostItsNames(std::FILE* file) {
  struct stat info;
  return fstat(fileno(file), &info) == 0 && info.st_nlink == 0;
}

// The rename by name, where no link of the open file can be made (no
// /proc, no hard links): checked just before it, and after it, since
// another program may rename its file over `from` between the two.
bool RenameByName(std::FILE* file, const std::string& from,
                  const std::string& to) {
  const FileNaming before = NamingOf(file, from);
  if (!NamesTheFile(before)) {
    if (before == FileNaming::kNotItsName) errno = ENOENT;
    return false;
  }
  if (!RenameWithoutReplacing(from, to)) return false;
  const FileNaming after = NamingOf(file, to);
  if (after != FileNaming::kNotItsName) return after != FileNaming::kUnknown;
  RenameWithoutReplacing(to, from);
  errno = ENOENT;
  return false;
}

}  // namespace

bool RenameOpenFile(std::FILE* file, const std::string& from,
                    const std::string& to) {
  // The file itself takes the name `to`, never what `from` names by then;
  // `from` goes only while it still names it, so that a file put under
  // that name by another program stays as it is.
  if (LinkUnnamedFile(file, to)) {
    if (NamesTheFile(NamingOf(file, from))) unlink(from.c_str());
    return true;
  }
  if (errno == ENOENT && HasLostItsNames(file)) return false;
  if (errno != ENOENT && errno != EPERM && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    return false;
  }
  return RenameByName(file, from, to);
}

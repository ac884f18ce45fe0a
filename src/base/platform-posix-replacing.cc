// The platform calls that replace a file whole: a new file beside it,
// without a name where the system makes such files, renamed onto it at the
// end. Names are the bytes the system takes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "base/platform-posix-common.h"
#include "base/platform.h"

namespace {

// Names tried for one file before the run gives up.
constexpr int kNameAttempts = 100;

// The `attempt`th temporary name beside `name`: "kt2quor-PID-N.tmp" in its
// folder, which no other process tries.
std::string TemporaryNameBeside(const std::string& name, int attempt) {
  const std::size_t slash = name.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "" : name.substr(0, slash + 1);
  return folder + "kt2quor-" + std::to_string(getpid()) + "-" +
         std::to_string(attempt) + ".tmp";
}

// A new file of a temporary name beside `name`, never one that exists;
// -1 with errno on failure.
int OpenNamedBeside(const std::string& name, std::string& temp_name) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temp_name = TemporaryNameBeside(name, attempt);
    const int fd =
        open(temp_name.c_str(),
             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  temp_name.clear();
  return -1;
}

// The file of a name that a replacement takes: its permission bits, and
// its owner where the system lets the process give the file one. A new
// file keeps the bits it was made with.
void TakeModeOf(int fd, const std::string& name) {
  struct stat earlier;
  if (stat(name.c_str(), &earlier) != 0) return;
  struct stat made;
  if (fstat(fd, &made) == 0 &&
      (made.st_uid != earlier.st_uid || made.st_gid != earlier.st_gid) &&
      fchown(fd, earlier.st_uid, earlier.st_gid) != 0) {
    // Only the superuser gives a file another owner: the process's own.
  }
  fchmod(fd, earlier.st_mode & 0777);
}

// Gives an unnamed replacement a temporary name beside `name`.
bool NameReplacement(ReplacementFile& replacement, const std::string& name) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string temp_name = TemporaryNameBeside(name, attempt);
    if (LinkUnnamedFile(replacement.file, temp_name)) {
      replacement.temp_name = temp_name;
      return true;
    }
    if (errno != EEXIST) break;
  }
  return false;
}

}  // namespace

bool OpenReplacementFile(const std::string& name, ReplacementFile& made) {
  made = ReplacementFile();
  std::FILE* file = OpenUnnamedFile(name);
  if (file == nullptr && errno != EOPNOTSUPP && errno != EISDIR &&
      errno != EINVAL && errno != ENOSYS) {
    return false;
  }
  if (file == nullptr) {
    const int fd = OpenNamedBeside(name, made.temp_name);
    if (fd < 0) return false;
    file = StreamOrClose(fd, 0, "wb");
    if (file == nullptr) {
      const int error = errno;
      unlink(made.temp_name.c_str());
      made.temp_name.clear();
      errno = error;
      return false;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
  }
  TakeModeOf(fileno(file), name);
  made.file = file;
  return true;
}

bool PutReplacementInPlace(ReplacementFile& replacement,
                           const std::string& name) {
  int error = 0;
  if (replacement.temp_name.empty() && !NameReplacement(replacement, name)) {
    error = errno;
  } else if (const FileNaming naming =
                 NamingOf(replacement.file, replacement.temp_name);
             !NamesTheFile(naming)) {
    // Another program has put a file under the temporary name: it stays.
    // Where the system cannot tell, the discard below looks once more.
    if (naming == FileNaming::kUnknown) {
      error = errno;
    } else {
      error = ENOENT;
      replacement.temp_name.clear();
    }
  } else if (std::rename(replacement.temp_name.c_str(), name.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    DiscardReplacement(replacement);
    errno = error;
    return false;
  }
  // Its bytes are all written; a failure to close changes nothing.
  std::fclose(replacement.file);
  replacement = ReplacementFile();
  return true;
}

void DiscardReplacement(ReplacementFile& replacement) noexcept {
  if (replacement.file == nullptr) return;
  if (!replacement.temp_name.empty() &&
      NamesTheFile(NamingOf(replacement.file, replacement.temp_name))) {
    unlink(replacement.temp_name.c_str());
  }
  std::fclose(replacement.file);
  replacement = ReplacementFile();
}

// The platform calls on file names, their kinds and the console's text
// streams, as platform-windows-names.cc has them on Windows: here names are
// the bytes the system takes.

#include <sys/stat.h>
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

// The checks of an output name before it is made are built with the
// command of several reports.
int ErrorOfMaking(const std::string& /*name*/) { return 0; }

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

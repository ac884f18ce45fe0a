#include "base/files.h"

#include <cerrno>

bool ReadToEnd(std::FILE* file, std::string& bytes, std::size_t enough) {
  char buffer[1 << 16];
  std::size_t n;
  errno = 0;
  while (bytes.size() < enough &&
         (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, n);
  }
  return std::ferror(file) == 0;
}

#include "base/files.h"

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::size_t kChunk = 1 << 16;

// The bytes from where `file` stands to its end, when the file tells
// (a plain file does, a pipe does not); 0 otherwise.
std::size_t BytesLeft(std::FILE* file) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(file);
  if (std::fseek(file, here, SEEK_SET) != 0) return 0;
  return end > here ? static_cast<std::size_t>(end - here) : 0;
}

}  // namespace

bool ReadToEnd(std::FILE* file, LargeBytes& bytes, std::size_t enough) {
  // Read straight into the text, made as large as the rest of the file at
  // once where its size is known, so that nothing is copied twice.
  std::size_t want = std::max(std::min(BytesLeft(file), enough) + 1, kChunk);
  errno = 0;
  while (bytes.size() < enough) {
    const std::size_t old = bytes.size();
    bytes.resize(old + want);
    const std::size_t n = std::fread(bytes.data() + old, 1, want, file);
    bytes.resize(old + n);
    if (n < want) break;  // the end of the file, or an error
    want = kChunk;
  }
  return std::ferror(file) == 0;
}

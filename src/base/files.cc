#include "base/files.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "base/fail.h"
#include "base/platform.h"

namespace {

// The piece read at a time from a file whose size is unknown.
constexpr std::size_t kChunk = 1 << 16;

}  // namespace

FileBytes ReadFileBelow(std::FILE* file, const std::string& name,
                        std::size_t most) {
  FileBytes read;
  std::optional<std::uint64_t> plain_size;
  errno = 0;
  if (!SizeOfPlainFile(file, plain_size)) FailIo(name, errno);
  if (plain_size && *plain_size >= most) {
    read.size = *plain_size;
    return read;
  }
  // A plain file is read straight into bytes as large as it is, and one
  // more to meet its end, so that nothing is copied twice. Anything else
  // comes in pieces, into room for `most` taken at once: it never moves
  // as it grows.
  LargeBytes& bytes = read.bytes;
  std::size_t want = kChunk;
  if (plain_size) {
    want = static_cast<std::size_t>(*plain_size) + 1;
  } else {
    bytes.reserve(most);
  }
  errno = 0;
  while (bytes.size() < most) {
    const std::size_t old = bytes.size();
    const std::size_t asked = std::min(want, most - old);
    bytes.resize(old + asked);
    const std::size_t n = std::fread(bytes.data() + old, 1, asked, file);
    bytes.resize(old + n);
    if (n < asked) break;  // the end of the file, or an error
    want = kChunk;
  }
  if (std::ferror(file) != 0) FailIo(name, errno);
  read.size = bytes.size();
  return read;
}

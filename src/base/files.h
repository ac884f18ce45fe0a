#ifndef KT2QUOR_BASE_FILES_H_
#define KT2QUOR_BASE_FILES_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/large_block.h"

// A file's bytes as ReadFileBelow gives them, and its size.
struct FileBytes {
  LargeBytes bytes;
  std::uint64_t size = 0;
};

// The bytes of the open `file`, read from its start, when it holds fewer
// than `most`. Otherwise only as many as show that it holds more: none of
// a plain file, whose size tells, and the first `most` of anything else (a
// device or a pipe may never end). `size` is the file's size when it is
// known, else the number of bytes read; either way it is `most` or more
// exactly when the file holds that many. No more than `most` bytes of
// memory are taken. FailIo naming `name` when a read fails, or the call
// that tells the size.
FileBytes ReadFileBelow(std::FILE* file, const std::string& name,
                        std::size_t most);

#endif  // KT2QUOR_BASE_FILES_H_

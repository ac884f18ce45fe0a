#ifndef KT2QUOR_BASE_FILE_HANDLE_H_
#define KT2QUOR_BASE_FILE_HANDLE_H_

#include <cstdio>
#include <memory>

// Closes a C stream whose close tells nothing worth a stop: one only read,
// or one given up after a failure. A file whose written bytes must reach
// the disk is closed by hand, its close checked.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// An open C stream, closed when it goes.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

#endif  // KT2QUOR_BASE_FILE_HANDLE_H_

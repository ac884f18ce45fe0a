#ifndef KT2QUOR_BASE_FILES_H_
#define KT2QUOR_BASE_FILES_H_

#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>

#include "base/large_block.h"

// Reads `file` from where it stands to its end into `bytes`, or stops once
// at least `enough` bytes are read (a file that large is refused anyway).
// Returns false, with errno set, on a read error.
bool ReadToEnd(std::FILE* file, LargeBytes& bytes,
               std::size_t enough = std::numeric_limits<std::size_t>::max());

#endif  // KT2QUOR_BASE_FILES_H_

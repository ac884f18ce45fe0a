// The platform calls of the process itself: large blocks of memory, the
// clock, and the program's file name.

#include <sys/mman.h>
#include <time.h>

#include <cstdint>

#include "base/platform.h"

std::string_view ExecutableSuffix() { return ""; }

namespace {

// A large block is mapped in whole huge pages (2 MiB on the systems that
// have them), starting on one's boundary, so that the system can give it
// huge pages.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t LargeBlockLength(std::size_t size) {
  return (size + (kHugePage - 1)) & ~(kHugePage - 1);
}

}  // namespace

void* ReserveLargeBlock(std::size_t size) {
  const std::size_t length = LargeBlockLength(size);
  if (length < size || length + kHugePage < length) return nullptr;
  // Mapped a huge page longer, then cut to start on a boundary.
  void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  char* const first = static_cast<char*>(mapped);
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(first);
  const std::size_t lead = (kHugePage - address % kHugePage) % kHugePage;
  char* const block = first + lead;
  if (lead > 0) munmap(first, lead);
  if (lead < kHugePage) munmap(block + length, kHugePage - lead);
#ifdef MADV_HUGEPAGE
  // Only advice: where the system gives no huge pages, 4 KiB pages serve.
  madvise(block, length, MADV_HUGEPAGE);
#endif
  return block;
}

void ReleaseLargeBlock(void* block, std::size_t size) {
  if (block != nullptr) munmap(block, LargeBlockLength(size));
}

std::int64_t MonotonicMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

#ifndef KT2QUOR_BASE_LARGE_BLOCK_H_
#define KT2QUOR_BASE_LARGE_BLOCK_H_

#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "base/platform.h"

// From this size on, a buffer's memory comes from ReserveLargeBlock: such a
// buffer (the report's bytes, the store's records) is filled whole soon
// after it is made, so huge pages serve it with far fewer page faults.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{1} << 19;

// Buffers from this size up to kLargeBlockBytes are medium ones. For speed,
// they are carved from one large block that the process asks for once and
// reuses, so that the run's tables cost one page fault, not one per 4 KiB.
inline constexpr std::size_t kMediumBlockBytes = std::size_t{1} << 16;

// Memory for a medium buffer of `size` bytes, aligned for any type, or
// nullptr when the shared block has no room left (or could not be had).
void* TakeMediumBlock(std::size_t size);
// Gives back a buffer of `size` bytes: true when it came from
// TakeMediumBlock, false (and nothing done) for any other.
bool GiveBackMediumBlock(void* block, std::size_t size);

// An allocator that sends buffers of kLargeBlockBytes and more to
// ReserveLargeBlock, medium ones to TakeMediumBlock while it has room, and
// the others to std::allocator.
template <typename T>
struct LargeBlockAllocator {
  using value_type = T;

  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
      throw std::bad_array_new_length();
    }
    const std::size_t size = n * sizeof(T);
    if (size >= kMediumBlockBytes && size < kLargeBlockBytes) {
      if (void* medium = TakeMediumBlock(size)) return static_cast<T*>(medium);
    }
    if (size < kLargeBlockBytes) return std::allocator<T>().allocate(n);
    void* block = ReserveLargeBlock(size);
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }

  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t size = n * sizeof(T);
    if (size >= kLargeBlockBytes) {
      ReleaseLargeBlock(p, size);
    } else if (size < kMediumBlockBytes || !GiveBackMediumBlock(p, size)) {
      std::allocator<T>().deallocate(p, n);
    }
  }

  friend bool operator==(const LargeBlockAllocator&,
                         const LargeBlockAllocator&) {
    return true;
  }
};

// Bytes of a file held whole in memory.
using LargeBytes = std::vector<char, LargeBlockAllocator<char>>;

inline LargeBytes LargeBytesOf(std::string_view text) {
  return LargeBytes(text.begin(), text.end());
}
inline std::string_view TextOf(const LargeBytes& bytes) {
  return std::string_view(bytes.data(), bytes.size());
}

template <typename T>
using LargeVector = std::vector<T, LargeBlockAllocator<T>>;

#endif  // KT2QUOR_BASE_LARGE_BLOCK_H_

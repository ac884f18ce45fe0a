#include "base/large_block.h"

#include <mutex>

namespace {

// The medium buffers are carved from one block of this size. A run's own
// (the line table of its report, the store's two indexes, the table of
// list rows) take about half of it at 30,000 planets.
constexpr std::size_t kMediumArenaBytes = std::size_t{2} << 20;

// Each buffer starts on a cache line.
constexpr std::size_t kMediumAlignment = 64;

// The block, asked for at the first medium buffer and kept for the
// process; `top` is where the next buffer starts, `live` how many buffers
// are out. A buffer given back at the top is taken off it; once none is
// out, the whole block is free again.
struct MediumArena {
  std::mutex mutex;
  char* block = nullptr;
  bool asked = false;
  std::size_t top = 0;
  std::size_t live = 0;
};

MediumArena& Arena() {
  static MediumArena arena;
  return arena;
}

std::size_t Rounded(std::size_t size) {
  return (size + (kMediumAlignment - 1)) & ~(kMediumAlignment - 1);
}

}  // namespace

void* TakeMediumBlock(std::size_t size) {
  MediumArena& arena = Arena();
  const std::lock_guard<std::mutex> lock(arena.mutex);
  if (!arena.asked) {
    arena.asked = true;
    arena.block = static_cast<char*>(ReserveLargeBlock(kMediumArenaBytes));
  }
  const std::size_t length = Rounded(size);
  if (arena.block == nullptr || length > kMediumArenaBytes - arena.top) {
    return nullptr;
  }
  void* const taken = arena.block + arena.top;
  arena.top += length;
  ++arena.live;
  return taken;
}

bool GiveBackMediumBlock(void* block, std::size_t size) {
  MediumArena& arena = Arena();
  const std::lock_guard<std::mutex> lock(arena.mutex);
  char* const p = static_cast<char*>(block);
  if (arena.block == nullptr || p < arena.block ||
      p >= arena.block + kMediumArenaBytes) {
    return false;
  }
  --arena.live;
  if (arena.live == 0) {
    arena.top = 0;
  } else if (static_cast<std::size_t>(p - arena.block) + Rounded(size) ==
             arena.top) {
    arena.top = static_cast<std::size_t>(p - arena.block);
  }
  return true;
}

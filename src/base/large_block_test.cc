#include "base/large_block.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The value that buffer `b` holds at `i`, so that each buffer's bytes
// differ from every other's.
std::uint32_t ValueAt(std::size_t b, std::size_t i) {
  return static_cast<std::uint32_t>(b * 2654435761u + i * 40503u);
}

// Medium buffers, from the shared block while it has room and from the
// plain allocator after, hold what plain vectors of the same values hold:
// many at once (more than the block has room for), given back out of
// order, taken again, and grown through the sizes where a medium buffer
// starts and ends.
TEST(LargeBlock, MediumBuffersHoldWhatPlainOnesHold) {
  const std::size_t sizes[] = {kMediumBlockBytes / 4 - 1,
                               kMediumBlockBytes / 4,
                               kMediumBlockBytes / 4 + 1,
                               70000,
                               118000,
                               kLargeBlockBytes / 4 - 1};
  std::vector<LargeVector<std::uint32_t>> held;
  std::vector<std::vector<std::uint32_t>> plain;
  const auto add = [&](std::size_t count) {
    const std::size_t b = held.size();
    held.emplace_back(count);
    plain.emplace_back(count);
    for (std::size_t i = 0; i < count; ++i) {
      held.back()[i] = plain.back()[i] = ValueAt(b, i);
    }
  };
  for (int round = 0; round < 3; ++round) {
    for (const std::size_t count : sizes) add(count);
  }
  // Every other one given back, the last first, then more taken.
  for (std::size_t b = held.size(); b-- > 0;) {
    if (b % 2 == 1) {
      held[b] = {};
      plain[b] = {};
    }
  }
  for (const std::size_t count : sizes) add(count);
  for (std::size_t b = 0; b < held.size(); ++b) {
    ASSERT_EQ(held[b].size(), plain[b].size()) << b;
    for (std::size_t i = 0; i < held[b].size(); ++i) {
      ASSERT_EQ(held[b][i], plain[b][i]) << b << " " << i;
    }
  }
  // Grown one value at a time, through every kind of buffer.
  LargeVector<std::uint32_t> grown;
  for (std::size_t i = 0; i < kLargeBlockBytes / 2; ++i) {
    grown.push_back(ValueAt(99, i));
  }
  for (std::size_t i = 0; i < grown.size(); ++i) {
    ASSERT_EQ(grown[i], ValueAt(99, i)) << i;
  }
}

// A medium buffer is aligned for any type, a buffer given back is taken
// again, and a block that no medium buffer came from is not taken back.
TEST(LargeBlock, MediumBlocksAreReusedAndOthersLeftAlone) {
  void* first = TakeMediumBlock(kMediumBlockBytes);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % alignof(std::max_align_t),
            0u);
  void* second = TakeMediumBlock(kMediumBlockBytes + 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) % 64, 0u);
  EXPECT_TRUE(GiveBackMediumBlock(second, kMediumBlockBytes + 1));
  EXPECT_EQ(TakeMediumBlock(kMediumBlockBytes + 1), second);
  EXPECT_TRUE(GiveBackMediumBlock(second, kMediumBlockBytes + 1));
  EXPECT_TRUE(GiveBackMediumBlock(first, kMediumBlockBytes));
  std::vector<char> other(kMediumBlockBytes);
  EXPECT_FALSE(GiveBackMediumBlock(other.data(), other.size()));
}

}  // namespace

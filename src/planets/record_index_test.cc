#include "planets/record_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>

namespace {

// Random inserts and erases, checked after each step against a plain map
// of multisets. Hashes are drawn from a few values that share their low bits,
// so that runs collide, wrap around the table's end and are cut by erases.
TEST(RecordIndex, AgreesWithAPlainMapThroughInsertsAndErases) {
  std::mt19937 random(12345);
  for (int round = 0; round < 20; ++round) {
    RecordIndex index;
    index.Reset(round % 3 == 0 ? 0 : 40);
    std::map<std::uint64_t, std::multiset<int>> want;
    const std::uint64_t hashes[] = {
        0x0000000100000003ULL, 0x0000000200000003ULL, 0x000000030000000FULL,
        0x0000000400000013ULL, 0x00000005FFFFFFFFULL, 0x0000000600000000ULL};
    for (int step = 0; step < 400; ++step) {
      const std::uint64_t hash = hashes[random() % 6];
      const int number = static_cast<int>(random() % 30);
      if (random() % 3 != 0) {
        index.Insert(hash, number);
        want[hash].insert(number);
      } else if (auto& numbers = want[hash]; numbers.count(number)) {
        // The store erases only what it filed: a record under its key.
        index.Erase(hash, number);
        numbers.erase(numbers.find(number));
      }
      for (const std::uint64_t h : hashes) {
        const auto& numbers = want[h];
        // Only hashes that agree in their low 32 bits are one key here.
        const int lowest = index.Lowest(h, [](int) { return true; });
        int expected = -1;
        for (const auto& [other, others] : want) {
          if (static_cast<std::uint32_t>(other) !=
              static_cast<std::uint32_t>(h)) {
            continue;
          }
          if (!others.empty() && (expected < 0 || *others.begin() < expected)) {
            expected = *others.begin();
          }
        }
        ASSERT_EQ(expected, lowest)
            << "round " << round << " step " << step << " hash " << h << " ("
            << numbers.size() << " entries)";
      }
    }
  }
}

TEST(RecordIndex, TheKeyTestPicksAmongEntriesOfOneHash) {
  RecordIndex index;
  index.Reset(4);
  for (const int number : {9, 4, 7, 2}) index.Insert(42, number);
  EXPECT_EQ(2, index.Lowest(42, [](int) { return true; }));
  EXPECT_EQ(4, index.Lowest(42, [](int n) { return n % 2 == 0 && n > 2; }));
  EXPECT_EQ(-1, index.Lowest(42, [](int) { return false; }));
  EXPECT_EQ(-1, index.Lowest(43, [](int) { return true; }));
  RecordIndex empty;
  EXPECT_EQ(-1, empty.Lowest(42, [](int) { return true; }));
}

}  // namespace

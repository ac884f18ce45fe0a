#include "planets/record_index.h"

#include <utility>

#include "planets/planet_record.h"

namespace {

constexpr std::size_t kSmallestTable = 16;
// Home slots come from 16 bits of the hash; a full store fills such a table
// less than half, and its record numbers fit an entry's 16 bits.
constexpr std::size_t kLargestTable = std::size_t{1} << 16;
static_assert(2 * kMaxStoreRecords <= kLargestTable);
static_assert(kMaxStoreRecords <= INT16_MAX);

}  // namespace

void RecordIndex::Reset(std::size_t count) {
  std::size_t capacity = kSmallestTable;
  while (capacity < 2 * count && capacity < kLargestTable) capacity *= 2;
  slots_.assign(capacity, Slot{});
  mask_ = capacity - 1;
  size_ = 0;
}

void RecordIndex::Place(Slot slot) {
  std::size_t i = slot.hash & mask_;
  while (slots_[i].number >= 0) i = (i + 1) & mask_;
  slots_[i] = slot;
}

void RecordIndex::Grow() {
  LargeVector<Slot> old = std::move(slots_);
  const std::size_t size = size_;
  Reset(old.empty() ? kSmallestTable / 2 : old.size());
  for (const Slot& slot : old) {
    if (slot.number >= 0) Place(slot);
  }
  size_ = size;
}

void RecordIndex::Insert(std::uint64_t hash, int number) {
  if (2 * (size_ + 1) > slots_.size() && slots_.size() < kLargestTable) {
    Grow();
  }
  Place(Slot{static_cast<std::uint16_t>(hash),
             static_cast<std::int16_t>(number)});
  ++size_;
}

void RecordIndex::Erase(std::uint64_t hash, int number) {
  if (slots_.empty()) return;
  const std::uint16_t h = static_cast<std::uint16_t>(hash);
  std::size_t i = h & mask_;
  while (slots_[i].number >= 0 &&
         (slots_[i].number != number || slots_[i].hash != h)) {
    i = (i + 1) & mask_;
  }
  if (slots_[i].number < 0) return;
  // Backward shift: each later entry of the run moves into the hole unless
  // its home lies after the hole, so every entry stays reachable from its
  // home without crossing a free slot.
  std::size_t hole = i;
  for (std::size_t j = (i + 1) & mask_; slots_[j].number >= 0;
       j = (j + 1) & mask_) {
    const std::size_t home = slots_[j].hash & mask_;
    const bool home_in_between =
        hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
    if (home_in_between) continue;
    slots_[hole] = slots_[j];
    hole = j;
  }
  slots_[hole] = Slot{};
  --size_;
}

#ifndef KT2QUOR_PLANETS_RECORD_INDEX_H_
#define KT2QUOR_PLANETS_RECORD_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/large_block.h"

// Record numbers filed under the hash of a key (a planet's coordinates or
// its name), in one flat table: open addressing with linear probing, at
// most half full. The keys themselves stay in the records; a look-up hands
// over a test that tells whether a record has the key sought. A store holds
// fewer than 32768 records, so an entry takes 4 bytes and the table of a
// full store 256 KiB.
class RecordIndex {
 public:
  // Empties the index and makes room for `count` records.
  void Reset(std::size_t count);
  void Insert(std::uint64_t hash, int number);
  // Takes out one entry of `number` under `hash`; nothing when there is none.
  void Erase(std::uint64_t hash, int number);

  // The lowest record number filed under `hash` for which has_key(number)
  // holds; -1 when there is none.
  template <typename HasKey>
  int Lowest(std::uint64_t hash, HasKey&& has_key) const {
    if (slots_.empty()) return -1;
    int lowest = -1;
    const std::uint16_t h = static_cast<std::uint16_t>(hash);
    for (std::size_t i = h & mask_; slots_[i].number >= 0;
         i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.hash == h && (lowest < 0 || slot.number < lowest) &&
          has_key(slot.number)) {
        lowest = slot.number;
      }
    }
    return lowest;
  }

 private:
  // An entry: the low 16 bits of its key's hash, which give its home slot
  // (the table has at most 65536 slots), and its record number.
  struct Slot {
    std::uint16_t hash = 0;
    std::int16_t number = -1;  // -1: a free slot
  };

  void Place(Slot slot);
  void Grow();

  LargeVector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

#endif  // KT2QUOR_PLANETS_RECORD_INDEX_H_

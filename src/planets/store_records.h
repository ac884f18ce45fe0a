#ifndef KT2QUOR_PLANETS_STORE_RECORDS_H_
#define KT2QUOR_PLANETS_STORE_RECORDS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/large_block.h"
#include "base/prefetch.h"
#include "planets/planet_record.h"
#include "planets/record_index.h"
#include "text/float48.h"

// The records of an open planet store: the file's bytes in memory, the
// indexes of the two look-ups, and which bytes have changed since they
// were last written to the file. Bytes that no field shows (a name's
// unused characters) stay as the file had them. A record's place (X and Y)
// never changes, since a planet keeps its coordinates: the index of places
// is made once, when the bytes are adopted.
class StoreRecords {
 public:
  // Takes the bytes of a whole store (a whole number of records) and
  // indexes them; nothing counts as changed.
  void Adopt(LargeBytes bytes);

  int Count() const {
    return static_cast<int>(bytes_.size() / kPlanetRecordSize);
  }
  std::string_view Bytes() const { return TextOf(bytes_); }

  // The newest turn the store had seen when its bytes were adopted: the
  // largest SeenOnTurn, read as a signed number, of its planet records
  // (header and filler records left out); none when it holds no planet.
  std::optional<std::int16_t> NewestTurnSeen() const {
    return newest_turn_seen_;
  }
  // The oldest such turn, the smallest SeenOnTurn: the turn a store was
  // built from, since every later report changes only what it shows.
  std::optional<std::int16_t> OldestTurnSeen() const {
    return oldest_turn_seen_;
  }

  // Record n (0 <= n < Count()) decoded.
  PlanetRecord Read(int n) const;

  // Fields of record n as Read gives them, decoded from its bytes alone.
  // The owner is a view into them, valid until the record is written.
  Float48 XOf(int n) const;
  std::string_view OwnerOf(int n) const;
  std::uint16_t SeenOnTurnOf(int n) const;
  PlanetDetails DetailsOf(int n) const { return DecodeDetails(RecordAt(n)); }

  // Changes these fields of record n (strings cut to 20 characters). Its
  // bytes become those of the record as Read gives it, with these fields
  // changed, encoded again; a record whose bytes stay the same is not
  // marked as changed. The index of names follows a changed name.
  void WriteNameAndOwner(int n, std::string_view name, std::string_view owner);
  void WriteDetails(int n, const PlanetDetails& details);

  // Asks the processor to bring record n (0 <= n < Count()) into its cache,
  // without waiting for it: a hint for a record read soon.
  void Prefetch(int n) const {
    const std::uint8_t* record = RecordAt(n);
    // 101 bytes lie on at most three 64-byte cache lines.
    PrefetchForRead(record);
    PrefetchForRead(record + kPlanetRecordSize / 2);
    PrefetchForRead(record + kPlanetRecordSize - 1);
  }

  // True when record n stands for a planet at x, y; or is named `name`.
  // A name is compared as the record keeps it: a name longer than 20
  // characters by its first 20, a shorter one whole.
  bool IsAt(int n, Float48 x, Float48 y) const;
  bool IsNamed(int n, std::string_view name) const;

  // The lowest planet record (never a header or filler record) at x, y;
  // the lowest record named `name`, compared as IsNamed compares it. -1
  // when there is none.
  int FindAt(Float48 x, Float48 y) const;
  int FindNamed(std::string_view name) const;

  // The bytes changed since MarkSaved, as [begin, end) offsets into Bytes();
  // begin == end when none have.
  std::size_t ChangedBegin() const { return changed_begin_; }
  std::size_t ChangedEnd() const { return changed_end_; }
  void MarkSaved() { changed_begin_ = changed_end_ = 0; }

 private:
  const std::uint8_t* RecordAt(int n) const {
    return reinterpret_cast<const std::uint8_t*>(bytes_.data()) +
           static_cast<std::size_t>(n) * kPlanetRecordSize;
  }
  // Record n decoded, changed by `change`, and encoded again whole, as the
  // converter writes records. Its place keeps its value, though a 0 written
  // with other bytes than zeros (a file written elsewhere) becomes zeros.
  template <typename Change>
  void Rewrite(int n, Change change);
  // Makes bytes [from, to) of record n those of `bytes`, a whole record of
  // which only that range is read; a range that reaches the name ends at
  // 101. Marks them changed unless they were its bytes already.
  void Store(int n, const std::uint8_t* bytes, std::size_t from = 0,
             std::size_t to = kPlanetRecordSize);
  // Indexes record n by its place; false for a record that is no planet.
  bool IndexPlace(int n);
  void IndexNames() const;

  LargeBytes bytes_;
  RecordIndex by_position_;  // planet records only
  // Every record, indexed at the first look-up by name: the map check,
  // which gives most planets their names, runs before any.
  mutable RecordIndex by_name_;
  mutable bool names_indexed_ = false;
  std::size_t changed_begin_ = 0;
  std::size_t changed_end_ = 0;
  std::optional<std::int16_t> newest_turn_seen_;
  std::optional<std::int16_t> oldest_turn_seen_;
};

#endif  // KT2QUOR_PLANETS_STORE_RECORDS_H_

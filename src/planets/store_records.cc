#include "planets/store_records.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

// Mixes the bits of a 64-bit value, so that every bit of the key reaches the
// low bits that pick a slot (the finalizer of splitmix64).
std::uint64_t Mix(std::uint64_t v) {
  v ^= v >> 30;
  v *= 0xbf58476d1ce4e5b9ULL;
  v ^= v >> 27;
  v *= 0x94d049bb133111ebULL;
  return v ^ (v >> 31);
}

// Coordinates hash as numbers: every stored value is a Float48 held
// exactly by its double, and zero is always +0.
std::uint64_t PositionHash(double x, double y) {
  const auto bits = [](double v) {
    return std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v);  // -0 as +0
  };
  return Mix(bits(x) ^ Mix(bits(y)));
}

std::uint64_t NameHash(std::string_view name) {
  std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
  for (const char c : name) {
    h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  }
  return Mix(h);
}

Float48 XAt(const std::uint8_t* record) {
  return DecodeFloat48(record + kXOffset);
}
Float48 YAt(const std::uint8_t* record) {
  return DecodeFloat48(record + kYOffset);
}

std::string_view NameAt(const std::uint8_t* record) {
  return DecodeStringField(record + kNameOffset);
}

}  // namespace

void StoreRecords::Adopt(LargeBytes bytes) {
  bytes_ = std::move(bytes);
  MarkSaved();
  const int count = Count();
  by_position_.Reset(static_cast<std::size_t>(count));
  names_indexed_ = false;
  newest_turn_seen_.reset();
  oldest_turn_seen_.reset();
  // The pass that indexes the places also finds the newest and oldest
  // turns seen.
  for (int n = 0; n < count; ++n) {
    if (!IndexPlace(n)) continue;
    const auto turn = static_cast<std::int16_t>(SeenOnTurnOf(n));
    if (!newest_turn_seen_ || turn > *newest_turn_seen_) {
      newest_turn_seen_ = turn;
    }
    if (!oldest_turn_seen_ || turn < *oldest_turn_seen_) {
      oldest_turn_seen_ = turn;
    }
  }
}

void StoreRecords::IndexNames() const {
  const int count = Count();
  by_name_.Reset(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) {
    by_name_.Insert(NameHash(NameAt(RecordAt(n))), n);
  }
  names_indexed_ = true;
}

bool StoreRecords::IndexPlace(int n) {
  const std::uint8_t* record = RecordAt(n);
  const Float48 x = XAt(record);
  if (StandsForNoPlanet(x)) return false;
  by_position_.Insert(PositionHash(x.value, YAt(record).value), n);
  return true;
}

PlanetRecord StoreRecords::Read(int n) const {
  return DecodePlanetRecord(RecordAt(n));
}

template <typename Change>
void StoreRecords::Rewrite(int n, Change change) {
  PlanetRecord record = Read(n);
  change(record);
  std::uint8_t bytes[kPlanetRecordSize];
  EncodePlanetRecord(record, bytes);
  Store(n, bytes);
}

// A canonical record, encoded again with some fields changed, is its own
// bytes with those fields encoded in place: the rest need no decoding and
// encoding. Any other record is rewritten whole.
void StoreRecords::WriteNameAndOwner(int n, std::string_view name,
                                     std::string_view owner) {
  if (!IsCanonicalRecord(RecordAt(n))) {
    Rewrite(n, [&](PlanetRecord& record) {
      record.Name = StringFieldText(name);
      record.Owner = StringFieldText(owner);
    });
    return;
  }
  // The owner and the name are side by side, at the record's end.
  static_assert(kNameOffset == kOwnerOffset + kStringFieldSize);
  std::uint8_t bytes[kPlanetRecordSize];
  EncodeStringField(name, bytes + kNameOffset);
  EncodeStringField(owner, bytes + kOwnerOffset);
  Store(n, bytes, kOwnerOffset, kPlanetRecordSize);
}

void StoreRecords::WriteDetails(int n, const PlanetDetails& details) {
  if (!IsCanonicalRecord(RecordAt(n))) {
    Rewrite(n, [&](PlanetRecord& record) { SetDetails(record, details); });
    return;
  }
  // The details are side by side, after the place.
  static_assert(kSizeOffset == kYOffset + kFloat48Size &&
                kSeenOnTurnOffset + kFixed16Size == kProductionOffset);
  std::uint8_t bytes[kPlanetRecordSize];
  EncodeDetails(details, bytes);
  Store(n, bytes, kSizeOffset, kProductionOffset);
}

void StoreRecords::Store(int n, const std::uint8_t* bytes, std::size_t from,
                         std::size_t to) {
  const std::uint8_t* stored = RecordAt(n);
  if (std::memcmp(bytes + from, stored + from, to - from) == 0) return;
  // Most writes leave the name: the index of names stays. The place is
  // the same number, however its bytes say it, and its index stays always.
  const bool renamed =
      names_indexed_ && to > kNameOffset && NameAt(bytes) != NameAt(stored);
  if (renamed) by_name_.Erase(NameHash(NameAt(stored)), n);
  const std::size_t offset = static_cast<std::size_t>(n) * kPlanetRecordSize;
  std::memcpy(bytes_.data() + offset + from, bytes + from, to - from);
  if (renamed) by_name_.Insert(NameHash(NameAt(RecordAt(n))), n);
  if (changed_begin_ == changed_end_) {
    changed_begin_ = offset;
    changed_end_ = offset + kPlanetRecordSize;
  } else {
    changed_begin_ = std::min(changed_begin_, offset);
    changed_end_ = std::max(changed_end_, offset + kPlanetRecordSize);
  }
}

Float48 StoreRecords::XOf(int n) const { return XAt(RecordAt(n)); }

std::string_view StoreRecords::OwnerOf(int n) const {
  return DecodeStringField(RecordAt(n) + kOwnerOffset);
}

std::uint16_t StoreRecords::SeenOnTurnOf(int n) const {
  return DecodeFixed16(RecordAt(n) + kSeenOnTurnOffset);
}

bool StoreRecords::IsAt(int n, Float48 x, Float48 y) const {
  const std::uint8_t* record = RecordAt(n);
  const Float48 stored_x = XAt(record);
  return !StandsForNoPlanet(stored_x) && stored_x == x && YAt(record) == y;
}

bool StoreRecords::IsNamed(int n, std::string_view name) const {
  return NameAt(RecordAt(n)) == StringFieldText(name);
}

int StoreRecords::FindAt(Float48 x, Float48 y) const {
  return by_position_.Lowest(PositionHash(x.value, y.value),
                             [&](int n) { return IsAt(n, x, y); });
}

int StoreRecords::FindNamed(std::string_view name) const {
  if (!names_indexed_) IndexNames();
  const std::string_view kept = StringFieldText(name);
  return by_name_.Lowest(NameHash(kept),
                         [&](int n) { return IsNamed(n, kept); });
}

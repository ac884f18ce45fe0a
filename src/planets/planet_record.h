#ifndef KT2QUOR_PLANETS_PLANET_RECORD_H_
#define KT2QUOR_PLANETS_PLANET_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/float48.h"

// One record of the planet store: 101 bytes, no padding, integers
// little-endian. Reals are Float48; a string field is a length byte (0 to
// 20) and 20 character bytes, of which only the first `length` count.
//
//   offset  width  field
//        0      6  X
//        6      6  Y
//       12      6  Size        (the space size in the header record)
//       18      6  Resources
//       24      6  Population
//       30      6  Industry
//       36      2  SeenOnTurn  (turn the details were last taken from)
//       38     21  Production
//       59     21  Owner
//       80     21  Name
//
// Record n starts at byte 101 * n and its number is the planet's number.
// Record 0 is the header record (X = 65000.0, Size = space size); filler
// records are copies of it. A record whose X is above 50000.0 stands for no
// planet.
inline constexpr std::size_t kStringFieldLength = 20;
inline constexpr std::size_t kStringFieldSize = 1 + kStringFieldLength;
inline constexpr std::size_t kXOffset = 0;
inline constexpr std::size_t kYOffset = 6;
inline constexpr std::size_t kSizeOffset = 12;
inline constexpr std::size_t kResourcesOffset = 18;
inline constexpr std::size_t kPopulationOffset = 24;
inline constexpr std::size_t kIndustryOffset = 30;
inline constexpr std::size_t kSeenOnTurnOffset = 36;
inline constexpr std::size_t kProductionOffset = 38;
inline constexpr std::size_t kOwnerOffset = 59;
inline constexpr std::size_t kNameOffset = 80;
inline constexpr std::size_t kPlanetRecordSize = 101;
static_assert(kNameOffset + kStringFieldSize == kPlanetRecordSize);

inline constexpr double kHeaderRecordX = 65000.0;
inline constexpr double kNoPlanetAboveX = 50000.0;
// Record numbers are 16-bit and 31000 means "not found", so a store holds
// fewer records than this.
inline constexpr int kMaxStoreRecords = 31000;

struct PlanetRecord {
  Float48 X;
  Float48 Y;
  Float48 Size;
  Float48 Resources;
  Float48 Population;
  Float48 Industry;
  std::uint16_t SeenOnTurn = 0;
  std::string Production;  // at most 20 characters
  std::string Owner;       // at most 20 characters
  std::string Name;        // at most 20 characters
};

// The details a planet list row gives of an owned planet, and the turn
// they were taken from.
struct PlanetDetails {
  Float48 Size;
  Float48 Resources;
  Float48 Population;
  Float48 Industry;
  std::uint16_t SeenOnTurn = 0;
};

// The details into their fields of a record, and into their places of a
// record's 101 bytes.
void SetDetails(PlanetRecord& record, const PlanetDetails& details);
void EncodeDetails(const PlanetDetails& details, std::uint8_t* record);
// The details of a record's 101 bytes, as DecodePlanetRecord gives them.
PlanetDetails DecodeDetails(const std::uint8_t* record);

// True for the header record and filler records.
inline bool StandsForNoPlanet(const PlanetRecord& r) {
  return r.X.value > kNoPlanetAboveX;
}

// The header record (and filler) of a store of the given space size.
PlanetRecord HeaderRecord(Float48 space_size);

// Strings longer than 20 characters are stored cut to 20.
void EncodePlanetRecord(const PlanetRecord& record, std::uint8_t* out);
// One string field of 21 bytes, cut to 20 characters as above.
void EncodeStringField(std::string_view text, std::uint8_t* out);
// True when the record's 101 bytes are those that encoding what they decode
// to gives: every real whose exponent byte is 0 is 0 in all its bytes, and
// every string's length byte is at most 20 with zeros after its characters.
// A record the converter wrote always is; a file written elsewhere may hold
// others, which a write then rewrites whole.
bool IsCanonicalRecord(const std::uint8_t* record);
PlanetRecord DecodePlanetRecord(const std::uint8_t* in);
// The same into `out`, whose strings keep their room.
void DecodePlanetRecord(const std::uint8_t* in, PlanetRecord& out);

// The bytes of a store file holding `records` in their order, and back (a
// part record at the end is left out).
std::string EncodePlanetRecords(const std::vector<PlanetRecord>& records);
std::vector<PlanetRecord> DecodePlanetRecords(std::string_view bytes);

#endif  // KT2QUOR_PLANETS_PLANET_RECORD_H_

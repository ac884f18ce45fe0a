#ifndef KT2QUOR_PLANETS_PLANET_RECORD_H_
#define KT2QUOR_PLANETS_PLANET_RECORD_H_

// The planet store's record and its codec: every byte of a store is read
// and written through the functions here.
//
// A store is a sequence of 101-byte records with no file header. Record n
// starts at byte 101 * n, and its number is the planet's number. Record 0
// is the header record (X = 65000.0, Size = the space size); filler records
// are copies of it. A record whose X is above 50000.0 stands for no planet.
//
// A record has no padding:
//
//   offset  width  field
//        0      6  X           Float48 (text/float48.h)
//        6      6  Y           Float48
//       12      6  Size        Float48; the space size in the header record
//       18      6  Resources   Float48
//       24      6  Population  Float48
//       30      6  Industry    Float48
//       36      2  SeenOnTurn  16 bits, low byte first: the turn that the
//                              details (Size to SeenOnTurn) were taken from
//       38     21  Production  string field
//       59     21  Owner       string field
//       80     21  Name        string field
//
// A string field is a length byte (0 to 20) and 20 character bytes, of
// which only the first `length` count; the converter writes zeros after
// them. A longer text is stored cut to 20 characters, and a length byte
// above 20 (a file written elsewhere) reads as 20.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/float48.h"

inline constexpr std::size_t kFixed16Size = 2;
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
static_assert(kXOffset == 0 && kYOffset == kXOffset + kFloat48Size &&
              kSizeOffset == kYOffset + kFloat48Size &&
              kResourcesOffset == kSizeOffset + kFloat48Size &&
              kPopulationOffset == kResourcesOffset + kFloat48Size &&
              kIndustryOffset == kPopulationOffset + kFloat48Size &&
              kSeenOnTurnOffset == kIndustryOffset + kFloat48Size &&
              kProductionOffset == kSeenOnTurnOffset + kFixed16Size &&
              kOwnerOffset == kProductionOffset + kStringFieldSize &&
              kNameOffset == kOwnerOffset + kStringFieldSize &&
              kPlanetRecordSize == kNameOffset + kStringFieldSize);

inline constexpr double kHeaderRecordX = 65000.0;
inline constexpr double kNoPlanetAboveX = 50000.0;
// Record numbers are 16-bit and 31000 means "not found", so a store holds
// fewer records than this.
inline constexpr int kMaxStoreRecords = 31000;

// 16 bits, low byte first: 0x1234 is 34 12.
inline void EncodeFixed16(std::uint16_t value, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(value & 0xFF);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}
inline std::uint16_t DecodeFixed16(const std::uint8_t* in) {
  return static_cast<std::uint16_t>(in[0] | in[1] << 8);
}

// What a string field keeps of a text: its first 20 characters.
inline std::string_view StringFieldText(std::string_view text) {
  return text.substr(0, kStringFieldLength);
}
// The 21 bytes of a string field holding StringFieldText(text).
void EncodeStringField(std::string_view text, std::uint8_t* out);
// The characters of the string field at `in`: a view into its bytes.
inline std::string_view DecodeStringField(const std::uint8_t* in) {
  const std::size_t length = std::min<std::size_t>(in[0], kStringFieldLength);
  return std::string_view(reinterpret_cast<const char*>(in + 1), length);
}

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

// The details that a planet list row gives of an owned planet, and the
// turn they were taken from: the fields from Size to SeenOnTurn.
struct PlanetDetails {
  Float48 Size;
  Float48 Resources;
  Float48 Population;
  Float48 Industry;
  std::uint16_t SeenOnTurn = 0;
};

PlanetDetails DetailsOf(const PlanetRecord& record);
void SetDetails(PlanetRecord& record, const PlanetDetails& details);

// The details into, and out of, their bytes in a record's 101 bytes; the
// other bytes are not touched.
void EncodeDetails(const PlanetDetails& details, std::uint8_t* record);
PlanetDetails DecodeDetails(const std::uint8_t* record);

// The record's 101 bytes; strings longer than 20 characters are cut.
void EncodePlanetRecord(const PlanetRecord& record, std::uint8_t* out);
PlanetRecord DecodePlanetRecord(const std::uint8_t* in);

// True when the record's 101 bytes are those that encoding what they decode
// to gives: every real whose exponent byte is 0 is 0 in all its bytes, and
// every string's length byte is at most 20 with zeros after its characters.
// A record the converter wrote always is; a file written elsewhere may hold
// others, which a write then rewrites whole.
bool IsCanonicalRecord(const std::uint8_t* record);

// True for the X of the header record and of filler records: any X above
// 50000.0 stands for no planet, whatever the record's other fields hold.
inline bool StandsForNoPlanet(Float48 x) { return x.value > kNoPlanetAboveX; }
inline bool StandsForNoPlanet(const PlanetRecord& r) {
  return StandsForNoPlanet(r.X);
}

// The header record (and filler) of a store of the given space size.
PlanetRecord HeaderRecord(Float48 space_size);

#endif  // KT2QUOR_PLANETS_PLANET_RECORD_H_

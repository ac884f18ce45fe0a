#include "planets/planet_record.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A length byte above 20 (a file written elsewhere) reads as 20.
void DecodeString(const std::uint8_t* in, std::string& out) {
  const std::size_t length = std::min<std::size_t>(in[0], kStringFieldLength);
  out.resize(length);
  std::memcpy(out.data(), in + 1, length);
}

void EncodeFixed16(std::uint16_t value, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(value & 0xFF);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t DecodeFixed16(const std::uint8_t* in) {
  return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

}  // namespace

// The field is made whole in a buffer of its size and copied at once: a
// copy of a known size costs a few moves, one of a varying size a call.
void EncodeStringField(std::string_view text, std::uint8_t* out) {
  const std::size_t length = std::min(text.size(), kStringFieldLength);
  std::uint8_t field[kStringFieldSize] = {};
  field[0] = static_cast<std::uint8_t>(length);
  for (std::size_t i = 0; i < length; ++i) {
    field[1 + i] = static_cast<std::uint8_t>(text[i]);
  }
  std::memcpy(out, field, kStringFieldSize);
}

namespace {

// Bytes in the machine's order: the masks below are loaded alike.
std::uint32_t Load4(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
std::uint64_t Load8(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// 1 when a real's exponent byte is 0 and another of its bytes is not
// (bytes 1-4 and 2-5 cover the five), else 0. (Numbers, not truth values:
// they are combined without a branch.)
unsigned IsUnevenZero(const std::uint8_t* real) {
  return static_cast<unsigned>(real[0] == 0) &
         static_cast<unsigned>((Load4(real + 1) | Load4(real + 2)) != 0);
}

// Byte i of a string field lies past its characters when byte 31 - length
// + i of this is set.
constexpr std::array<std::uint8_t, 64> kPastTheText = [] {
  std::array<std::uint8_t, 64> bytes{};
  for (std::size_t i = 32; i < 64; ++i) bytes[i] = 0xFF;
  return bytes;
}();

// 1 when a string field's length byte is above 20 or a byte after its
// characters is set, else 0. The field's 21 bytes are taken as the words at
// bytes 0, 8 and 13, each masked to the bytes past its characters.
unsigned IsUnevenString(const std::uint8_t* field) {
  const std::size_t length = std::min<std::size_t>(field[0], kStringFieldSize);
  const std::uint8_t* past = kPastTheText.data() + 31 - length;
  const std::uint64_t set = (Load8(field) & Load8(past)) |
                            (Load8(field + 8) & Load8(past + 8)) |
                            (Load8(field + 13) & Load8(past + 13));
  return static_cast<unsigned>(length > kStringFieldLength) |
         static_cast<unsigned>(set != 0);
}

}  // namespace

bool IsCanonicalRecord(const std::uint8_t* record) {
  // Every field tested, without a branch between them.
  const unsigned uneven = IsUnevenZero(record + kXOffset) |
                          IsUnevenZero(record + kYOffset) |
                          IsUnevenZero(record + kSizeOffset) |
                          IsUnevenZero(record + kResourcesOffset) |
                          IsUnevenZero(record + kPopulationOffset) |
                          IsUnevenZero(record + kIndustryOffset) |
                          IsUnevenString(record + kProductionOffset) |
                          IsUnevenString(record + kOwnerOffset) |
                          IsUnevenString(record + kNameOffset);
  return uneven == 0;
}

void SetDetails(PlanetRecord& record, const PlanetDetails& details) {
  record.Size = details.Size;
  record.Resources = details.Resources;
  record.Population = details.Population;
  record.Industry = details.Industry;
  record.SeenOnTurn = details.SeenOnTurn;
}

void EncodeDetails(const PlanetDetails& details, std::uint8_t* record) {
  EncodeFloat48(details.Size, record + kSizeOffset);
  EncodeFloat48(details.Resources, record + kResourcesOffset);
  EncodeFloat48(details.Population, record + kPopulationOffset);
  EncodeFloat48(details.Industry, record + kIndustryOffset);
  EncodeFixed16(details.SeenOnTurn, record + kSeenOnTurnOffset);
}

PlanetDetails DecodeDetails(const std::uint8_t* record) {
  PlanetDetails details;
  details.Size = DecodeFloat48(record + kSizeOffset);
  details.Resources = DecodeFloat48(record + kResourcesOffset);
  details.Population = DecodeFloat48(record + kPopulationOffset);
  details.Industry = DecodeFloat48(record + kIndustryOffset);
  details.SeenOnTurn = DecodeFixed16(record + kSeenOnTurnOffset);
  return details;
}

PlanetRecord HeaderRecord(Float48 space_size) {
  PlanetRecord r;
  r.X.value = kHeaderRecordX;
  r.Size = space_size;
  return r;
}

void EncodePlanetRecord(const PlanetRecord& record, std::uint8_t* out) {
  EncodeFloat48(record.X, out + kXOffset);
  EncodeFloat48(record.Y, out + kYOffset);
  EncodeFloat48(record.Size, out + kSizeOffset);
  EncodeFloat48(record.Resources, out + kResourcesOffset);
  EncodeFloat48(record.Population, out + kPopulationOffset);
  EncodeFloat48(record.Industry, out + kIndustryOffset);
  EncodeFixed16(record.SeenOnTurn, out + kSeenOnTurnOffset);
  EncodeStringField(record.Production, out + kProductionOffset);
  EncodeStringField(record.Owner, out + kOwnerOffset);
  EncodeStringField(record.Name, out + kNameOffset);
}

std::string EncodePlanetRecords(const std::vector<PlanetRecord>& records) {
  std::string bytes(records.size() * kPlanetRecordSize, '\0');
  auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (std::size_t n = 0; n < records.size(); ++n) {
    EncodePlanetRecord(records[n], data + n * kPlanetRecordSize);
  }
  return bytes;
}

void DecodePlanetRecord(const std::uint8_t* in, PlanetRecord& r) {
  r.X = DecodeFloat48(in + kXOffset);
  r.Y = DecodeFloat48(in + kYOffset);
  SetDetails(r, DecodeDetails(in));
  DecodeString(in + kProductionOffset, r.Production);
  DecodeString(in + kOwnerOffset, r.Owner);
  DecodeString(in + kNameOffset, r.Name);
}

PlanetRecord DecodePlanetRecord(const std::uint8_t* in) {
  PlanetRecord r;
  DecodePlanetRecord(in, r);
  return r;
}

std::vector<PlanetRecord> DecodePlanetRecords(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::vector<PlanetRecord> records(bytes.size() / kPlanetRecordSize);
  for (std::size_t n = 0; n < records.size(); ++n) {
    DecodePlanetRecord(data + n * kPlanetRecordSize, records[n]);
  }
  return records;
}

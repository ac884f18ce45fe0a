#include "planets/planet_record.h"

#include <algorithm>
#include <array>
#include <cstring>

void EncodeStringField(std::string_view text, std::uint8_t* out) {
  const std::string_view kept = StringFieldText(text);
  out[0] = static_cast<std::uint8_t>(kept.size());
  std::copy_n(kept.data(), kept.size(), out + 1);
  std::fill_n(out + 1 + kept.size(), kStringFieldLength - kept.size(), 0);
}

namespace {

// Bytes in the machine's order, whatever it is: the masks they meet below
// are loaded the same way, so only which bits are set counts.
std::uint32_t LoadMachineOrder32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
std::uint64_t LoadMachineOrder64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// 1 when a real's exponent byte is 0 and another of its bytes is not
// (bytes 1-4 and 2-5 cover the five), else 0: a number, not a truth value,
// so that the fields combine without a branch.
unsigned IsNonCanonicalZero(const std::uint8_t* real) {
  return static_cast<unsigned>(real[0] == 0) &
         static_cast<unsigned>((LoadMachineOrder32(real + 1) |
                                LoadMachineOrder32(real + 2)) != 0);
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
unsigned IsNonCanonicalString(const std::uint8_t* field) {
  const std::size_t length = std::min<std::size_t>(field[0], kStringFieldSize);
  const std::uint8_t* past = kPastTheText.data() + 31 - length;
  const std::uint64_t set =
      (LoadMachineOrder64(field) & LoadMachineOrder64(past)) |
      (LoadMachineOrder64(field + 8) & LoadMachineOrder64(past + 8)) |
      (LoadMachineOrder64(field + 13) & LoadMachineOrder64(past + 13));
  return static_cast<unsigned>(length > kStringFieldLength) |
         static_cast<unsigned>(set != 0);
}

}  // namespace

bool IsCanonicalRecord(const std::uint8_t* record) {
  const unsigned non_canonical =
      IsNonCanonicalZero(record + kXOffset) |
      IsNonCanonicalZero(record + kYOffset) |
      IsNonCanonicalZero(record + kSizeOffset) |
      IsNonCanonicalZero(record + kResourcesOffset) |
      IsNonCanonicalZero(record + kPopulationOffset) |
      IsNonCanonicalZero(record + kIndustryOffset) |
      IsNonCanonicalString(record + kProductionOffset) |
      IsNonCanonicalString(record + kOwnerOffset) |
      IsNonCanonicalString(record + kNameOffset);
  return non_canonical == 0;
}

PlanetDetails DetailsOf(const PlanetRecord& record) {
  PlanetDetails details;
  details.Size = record.Size;
  details.Resources = record.Resources;
  details.Population = record.Population;
  details.Industry = record.Industry;
  details.SeenOnTurn = record.SeenOnTurn;
  return details;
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

void EncodePlanetRecord(const PlanetRecord& record, std::uint8_t* out) {
  EncodeFloat48(record.X, out + kXOffset);
  EncodeFloat48(record.Y, out + kYOffset);
  EncodeDetails(DetailsOf(record), out);
  EncodeStringField(record.Production, out + kProductionOffset);
  EncodeStringField(record.Owner, out + kOwnerOffset);
  EncodeStringField(record.Name, out + kNameOffset);
}

PlanetRecord DecodePlanetRecord(const std::uint8_t* in) {
  PlanetRecord record;
  record.X = DecodeFloat48(in + kXOffset);
  record.Y = DecodeFloat48(in + kYOffset);
  SetDetails(record, DecodeDetails(in));
  record.Production = DecodeStringField(in + kProductionOffset);
  record.Owner = DecodeStringField(in + kOwnerOffset);
  record.Name = DecodeStringField(in + kNameOffset);
  return record;
}

PlanetRecord HeaderRecord(Float48 space_size) {
  PlanetRecord record;
  record.X.value = kHeaderRecordX;
  record.Size = space_size;
  return record;
}

#include "planets/planet_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "store_testing.h"

namespace {

// A record as the file holds it, field by field.
const std::vector<std::uint8_t> kPlanetBytes = {
    0x84, 0x00, 0x00, 0x00, 0x00, 0x20,  // X 10.0
    0x85, 0x00, 0x00, 0x00, 0x00, 0x20,  // Y 20.0
    0x83, 0x00, 0x00, 0x00, 0x00, 0x20,  // Size 5.0
    0x82, 0x00, 0x00, 0x00, 0x00, 0x40,  // Resources 3.0
    0x87, 0x00, 0x00, 0x00, 0x00, 0x48,  // Population 100.0
    0x81, 0x00, 0x00, 0x00, 0x00, 0xC0,  // Industry -1.5
    0x34, 0x12,                          // SeenOnTurn 0x1234, low byte first
    // Production "p8": length, text, zeros after it
    0x02, 'p', '8', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // Owner "Mutants"
    0x07, 'M', 'u', 't', 'a', 'n', 't', 's', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0,
    // Name: the first 20 characters of a longer name
    0x14, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N',
    'O', 'P', 'Q', 'R', 'S', 'T'};

PlanetRecord SamplePlanet() {
  return Planet(10, 20, "ABCDEFGHIJKLMNOPQRSTUVWXY", "Mutants", 5, 3, 100, -1.5,
                0x1234, "p8");
}

void ExpectSameRecord(const PlanetRecord& want, const PlanetRecord& got) {
  EXPECT_EQ(want.X.value, got.X.value);
  EXPECT_EQ(want.Y.value, got.Y.value);
  EXPECT_EQ(want.Size.value, got.Size.value);
  EXPECT_EQ(want.Resources.value, got.Resources.value);
  EXPECT_EQ(want.Population.value, got.Population.value);
  EXPECT_EQ(want.Industry.value, got.Industry.value);
  EXPECT_EQ(want.SeenOnTurn, got.SeenOnTurn);
  EXPECT_EQ(want.Production, got.Production);
  EXPECT_EQ(want.Owner, got.Owner);
  EXPECT_EQ(want.Name, got.Name);
}

// The field codecs that the whole record and the store's field writes
// share: 16 bits low byte first, and string fields cut to 20 characters.
TEST(PlanetRecord, EncodesFieldsAsTheFileHoldsThem) {
  const struct {
    std::uint16_t value;
    std::uint8_t low, high;
  } numbers[] = {{0, 0, 0},
                 {1, 1, 0},
                 {0x00FF, 0xFF, 0},
                 {0x0100, 0, 1},
                 {0x1234, 0x34, 0x12},
                 {0xFFFF, 0xFF, 0xFF}};
  for (const auto& c : numbers) {
    std::uint8_t bytes[kFixed16Size];
    EncodeFixed16(c.value, bytes);
    EXPECT_EQ(c.low, bytes[0]) << "case " << c.value;
    EXPECT_EQ(c.high, bytes[1]) << "case " << c.value;
    EXPECT_EQ(c.value, DecodeFixed16(bytes)) << "case " << c.value;
  }

  const struct {
    std::string text;
    std::string stored;
  } strings[] = {{"", ""},
                 {"p8", "p8"},
                 {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
                 {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRST"}};
  for (const auto& c : strings) {
    std::uint8_t field[kStringFieldSize + 1];
    std::fill(std::begin(field), std::end(field), 0xEE);
    EncodeStringField(c.text, field);
    EXPECT_EQ(c.stored.size(), field[0]) << "case " << c.text;
    for (std::size_t i = 1 + c.stored.size(); i < kStringFieldSize; ++i) {
      EXPECT_EQ(0, field[i]) << "case " << c.text << ", byte " << i;
    }
    EXPECT_EQ(0xEE, field[kStringFieldSize]) << "case " << c.text;
    EXPECT_EQ(c.stored, DecodeStringField(field)) << "case " << c.text;
  }
  // A length byte above 20, from a file written elsewhere, reads as 20.
  std::uint8_t field[kStringFieldSize] = {0xFF, 'a'};
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(field + 1), 20),
            DecodeStringField(field));
}

TEST(PlanetRecord, EncodesEveryFieldAtItsOffset) {
  ASSERT_EQ(kPlanetRecordSize, kPlanetBytes.size());
  std::vector<std::uint8_t> bytes(kPlanetRecordSize, 0xEE);
  EncodePlanetRecord(SamplePlanet(), bytes.data());
  EXPECT_EQ(kPlanetBytes, bytes);
}

TEST(PlanetRecord, DecodesWhatItEncodes) {
  PlanetRecord want = SamplePlanet();
  want.Name = "ABCDEFGHIJKLMNOPQRST";  // stored cut to 20
  ExpectSameRecord(want, DecodePlanetRecord(kPlanetBytes.data()));

  const PlanetRecord header = HeaderRecord(Float48{200});
  std::uint8_t bytes[kPlanetRecordSize];
  EncodePlanetRecord(header, bytes);
  EXPECT_EQ(0x90, bytes[kXOffset]);  // 65000.0 is 90 00 00 00 E8 7D
  EXPECT_EQ(0xE8, bytes[kXOffset + 4]);
  EXPECT_EQ(0x7D, bytes[kXOffset + 5]);
  ExpectSameRecord(header, DecodePlanetRecord(bytes));
  EXPECT_TRUE(StandsForNoPlanet(DecodePlanetRecord(bytes)));
}

TEST(PlanetRecord, ReadsFilesWrittenElsewhereSafely) {
  std::vector<std::uint8_t> bytes = kPlanetBytes;
  bytes[kProductionOffset] = 0xFF;  // a length above 20 reads as 20
  bytes[kOwnerOffset] = 21;
  bytes[kYOffset] = 0;  // exponent 0 is 0 whatever follows
  bytes[kYOffset + 3] = 0x5A;
  const PlanetRecord r = DecodePlanetRecord(bytes.data());
  EXPECT_EQ(std::string("p8\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20),
            r.Production);
  EXPECT_EQ(std::string("Mutants\0\0\0\0\0\0\0\0\0\0\0\0\0", 20), r.Owner);
  EXPECT_EQ(0.0, r.Y.value);
}

// A record is canonical exactly when encoding what it decodes to gives its
// bytes: checked for every byte of records whose strings have every length,
// each byte set to values that matter (0, 1, a length's edges, the top bit).
TEST(PlanetRecord, CanonicalIsWhatReencodingKeeps) {
  const auto reencodes = [](const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> again(kPlanetRecordSize);
    EncodePlanetRecord(DecodePlanetRecord(bytes.data()), again.data());
    return again == bytes;
  };
  PlanetRecord planet = SamplePlanet();
  planet.Y.value = 0;
  for (std::size_t length = 0; length <= kStringFieldLength; ++length) {
    planet.Name = std::string("ABCDEFGHIJKLMNOPQRST").substr(0, length);
    planet.Owner = planet.Name.substr(0, length / 2);
    std::vector<std::uint8_t> sound(kPlanetRecordSize);
    EncodePlanetRecord(planet, sound.data());
    ASSERT_TRUE(IsCanonicalRecord(sound.data())) << length;
    for (std::size_t at = 0; at < kPlanetRecordSize; ++at) {
      for (const std::uint8_t byte : {0, 1, 20, 21, 0x80, 0xFF}) {
        std::vector<std::uint8_t> bytes = sound;
        bytes[at] = byte;
        EXPECT_EQ(reencodes(bytes), IsCanonicalRecord(bytes.data()))
            << "length " << length << ", byte " << at << " = " << int{byte};
      }
    }
  }
}

}  // namespace

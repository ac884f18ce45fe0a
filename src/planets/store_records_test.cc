#include "planets/store_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

PlanetRecord Planet(double x, double y, const std::string& name) {
  PlanetRecord r;
  r.X.value = x;
  r.Y.value = y;
  r.Name = name;
  r.Owner = "Mutants";
  return r;
}

// 0 header, 1 and 3 at one place, 2 filler, 4 a planet at 0,0.
StoreRecords SampleRecords() {
  StoreRecords records;
  records.Adopt(
      EncodePlanetRecords({HeaderRecord(Float48{200}), Planet(10, 20, "Twin"),
                           HeaderRecord(Float48{200}), Planet(10, 20, "Twin"),
                           Planet(0, 0, "Origin")}));
  return records;
}

TEST(StoreRecords, LooksUpByPlaceAndByName) {
  const StoreRecords records = SampleRecords();
  EXPECT_EQ(5, records.Count());
  EXPECT_EQ(1, records.FindAt(Float48{10}, Float48{20}));
  EXPECT_EQ(1, records.FindNamed("Twin"));
  EXPECT_EQ(4, records.FindAt(Float48{0}, Float48{-0.0}));
  // Header and filler records stand for no planet, but have a name.
  EXPECT_EQ(-1, records.FindAt(Float48{65000}, Float48{0}));
  EXPECT_EQ(0, records.FindNamed(""));
  EXPECT_EQ(-1, records.FindNamed("twin"));
  EXPECT_TRUE(records.IsAt(3, Float48{10}, Float48{20}));
  EXPECT_FALSE(records.IsAt(2, Float48{65000}, Float48{0}));
  EXPECT_EQ("Origin", records.Read(4).Name);
}

// The fields read straight from the bytes are those that Read decodes,
// also for a turn above 255 and an owner whose length byte says more than
// 20 (a file written elsewhere).
TEST(StoreRecords, FieldsFromTheBytesAreThoseReadGives) {
  PlanetRecord seen = Planet(-2.5, 7, "Seen");
  seen.SeenOnTurn = 0x1234;
  seen.Owner = "Uninhabited";
  std::string bytes = EncodePlanetRecords(
      {HeaderRecord(Float48{200}), seen, Planet(10, 20, "Long")});
  bytes[2 * kPlanetRecordSize + kOwnerOffset] = 30;
  StoreRecords records;
  records.Adopt(bytes);
  for (int n = 0; n < records.Count(); ++n) {
    const PlanetRecord r = records.Read(n);
    EXPECT_EQ(r.X, records.XOf(n)) << "record " << n;
    EXPECT_EQ(r.Owner, records.OwnerOf(n)) << "record " << n;
    EXPECT_EQ(r.SeenOnTurn, records.SeenOnTurnOf(n)) << "record " << n;
  }
  EXPECT_EQ(20u, records.OwnerOf(2).size());
  EXPECT_EQ(0x1234, records.SeenOnTurnOf(1));
}

// Writing some fields gives the bytes that writing the whole record, as
// Read gives it with those fields changed, gives: for a record as the
// converter writes it, and for records of a file written elsewhere, whose
// bytes no field shows (after a string, in a zero real) or whose length
// byte says more than 20.
TEST(StoreRecords, WritingSomeFieldsIsWritingTheWholeRecord) {
  PlanetRecord planet = Planet(10, 20, "Home");
  planet.Size = Float48{12.5};
  planet.Production = "Drone";
  const std::string sound = EncodePlanetRecords({planet});
  struct Case {
    const char* what;
    std::size_t at;  // the byte of record 1 set to `byte`, or 0 for none
    std::uint8_t byte;
  } cases[] = {
      {"as written", 0, 0},
      {"a byte after the name", kNameOffset + 1 + 4 + 3, 'x'},
      {"a byte after the production", kProductionOffset + 20, 1},
      {"an owner length above 20", kOwnerOffset, 25},
      {"a zero real with a fraction byte", kPopulationOffset + 3, 9},
  };
  PlanetDetails details;
  details.Size = Float48{40};
  details.Resources = Float48{2};
  details.Population = Float48{8};
  details.Industry = Float48{};
  details.SeenOnTurn = 300;
  for (const Case& c : cases) {
    std::string bytes =
        EncodePlanetRecords({HeaderRecord(Float48{200})}) + sound;
    if (c.at != 0) bytes[kPlanetRecordSize + c.at] = static_cast<char>(c.byte);
    for (int write = 0; write < 3; ++write) {
      StoreRecords some;
      some.Adopt(bytes);
      StoreRecords whole;
      whole.Adopt(bytes);
      PlanetRecord record = whole.Read(1);
      if (write == 0) {
        some.WriteNameAndOwner(1, "A name longer than twenty", "Mutants");
        record.Name = "A name longer than twenty";
        record.Owner = "Mutants";
      } else if (write == 1) {
        // The same name and owner again: only an odd record changes.
        some.WriteNameAndOwner(1, some.NameOf(1), some.OwnerOf(1));
      } else {
        some.WriteDetails(1, details);
        SetDetails(record, details);
      }
      whole.Write(1, record);
      EXPECT_EQ(whole.Bytes(), some.Bytes()) << c.what << ", write " << write;
      EXPECT_EQ(whole.ChangedBegin(), some.ChangedBegin()) << c.what;
      EXPECT_EQ(whole.ChangedEnd(), some.ChangedEnd()) << c.what;
      EXPECT_EQ(whole.FindNamed(whole.Read(1).Name),
                some.FindNamed(some.Read(1).Name))
          << c.what;
    }
  }
}

TEST(StoreRecords, WritesMarkWhatChangedAndMoveTheIndexes) {
  StoreRecords records = SampleRecords();
  EXPECT_EQ(records.ChangedBegin(), records.ChangedEnd());
  // The same bytes again: nothing changes.
  EXPECT_FALSE(records.Write(3, records.Read(3)));
  EXPECT_EQ(records.ChangedBegin(), records.ChangedEnd());

  PlanetRecord renamed = records.Read(1);
  renamed.Name = "A name longer than twenty";
  EXPECT_TRUE(records.Write(1, renamed));
  EXPECT_EQ(1, records.FindNamed("A name longer than t"));
  EXPECT_EQ(3, records.FindNamed("Twin"));
  EXPECT_EQ(1, records.FindAt(Float48{10}, Float48{20}));

  PlanetRecord moved = records.Read(3);
  moved.X.value = 30;
  EXPECT_TRUE(records.Write(3, moved));
  EXPECT_EQ(3, records.FindAt(Float48{30}, Float48{20}));
  // A planet written over a filler record is found at its place.
  EXPECT_TRUE(records.Write(2, Planet(10, 20, "Filled")));
  EXPECT_EQ(1, records.FindAt(Float48{10}, Float48{20}));
  EXPECT_EQ(2, records.FindNamed("Filled"));
  // Names are indexed by now; a later rename moves the entry.
  EXPECT_TRUE(records.Write(2, Planet(10, 20, "Refilled")));
  EXPECT_EQ(-1, records.FindNamed("Filled"));
  EXPECT_EQ(2, records.FindNamed("Refilled"));

  EXPECT_EQ(1 * kPlanetRecordSize, records.ChangedBegin());
  EXPECT_EQ(4 * kPlanetRecordSize, records.ChangedEnd());
  std::vector<PlanetRecord> want = {HeaderRecord(Float48{200}), renamed,
                                    Planet(10, 20, "Refilled"), moved,
                                    Planet(0, 0, "Origin")};
  EXPECT_EQ(EncodePlanetRecords(want), records.Bytes());
  records.MarkSaved();
  EXPECT_EQ(records.ChangedBegin(), records.ChangedEnd());
}

}  // namespace

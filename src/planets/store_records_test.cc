#include "planets/store_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/large_block.h"
#include "record_bytes.h"
#include "store_testing.h"

namespace {

// 0 header, 1 and 3 at one place, 2 filler, 4 a planet at 0,0.
StoreRecords SampleRecords() {
  StoreRecords records;
  records.Adopt(LargeBytesOf(
      EncodePlanetRecords({HeaderRecord(Float48{200}), Planet(10, 20, "Twin"),
                           HeaderRecord(Float48{200}), Planet(10, 20, "Twin"),
                           Planet(0, 0, "Origin")})));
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

// The store keeps 20 characters of a name: a longer name is looked up by
// its first 20, at the index and record by record; a name of 20 or fewer
// is compared whole. A Cyrillic name of 13 letters is 26 bytes in UTF-8.
TEST(StoreRecords, ALongerNameIsLookedUpByItsFirst20Characters) {
  const std::string cyrillic =
      "\u0410\u043D\u0434\u0440\u043E\u043C\u0435"
      "\u0434\u0438\u0430\u043D\u043A\u0430";
  ASSERT_EQ(26u, cyrillic.size());
  StoreRecords records;
  records.Adopt(LargeBytesOf(EncodePlanetRecords(
      {HeaderRecord(Float48{200}), Planet(1, 1, "ABCDEFGHIJKLMNOPQRST"),
       Planet(2, 2, cyrillic), Planet(3, 3, "Twin")})));
  ASSERT_EQ(cyrillic.substr(0, 20), records.Read(2).Name);
  struct Case {
    std::string name;
    int want;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRST", 1},
      {"ABCDEFGHIJKLMNOPQRSTU", 1},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1},
      {"ABCDEFGHIJKLMNOPQRS", -1},  // 19 characters, compared whole
      {"ABCDEFGHIJKLMNOPQRSt", -1},
      {"ABCDEFGHIJKLMNOPQRStU", -1},
      {cyrillic, 2},
      {cyrillic.substr(0, 25), 2},  // as a word of a report row keeps it
      {cyrillic.substr(0, 20), 2},
      {cyrillic.substr(0, 19), -1},
      {"Twin", 3},
      {"Twin                 ", -1},
      {"Twi", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, records.FindNamed(c.name)) << "case " << c.name;
    for (int n = 0; n < records.Count(); ++n) {
      EXPECT_EQ(n == c.want, records.IsNamed(n, c.name))
          << "case " << c.name << ", record " << n;
    }
  }
  // The index follows a rename to a longer name.
  records.WriteNameAndOwner(3, "A name longer than twenty", "Mutants");
  EXPECT_EQ(3, records.FindNamed("A name longer than twenty"));
  EXPECT_EQ(3, records.FindNamed("A name longer than t"));
  EXPECT_EQ(-1, records.FindNamed("Twin"));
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
  records.Adopt(LargeBytesOf(bytes));
  for (int n = 0; n < records.Count(); ++n) {
    const PlanetRecord r = records.Read(n);
    EXPECT_EQ(r.X, records.XOf(n)) << "record " << n;
    EXPECT_EQ(r.Owner, records.OwnerOf(n)) << "record " << n;
    EXPECT_EQ(r.SeenOnTurn, records.SeenOnTurnOf(n)) << "record " << n;
  }
  EXPECT_EQ(20u, records.OwnerOf(2).size());
  EXPECT_EQ(0x1234, records.SeenOnTurnOf(1));
}

// Writing some fields gives the bytes that encoding the whole record, as
// Read gives it with those fields changed, gives: for a record as the
// converter writes it, and for records of a file written elsewhere, whose
// bytes no field shows (after a string, in a zero real) or whose length
// byte says more than 20. Only a record whose bytes change is marked.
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
      some.Adopt(LargeBytesOf(bytes));
      PlanetRecord record = some.Read(1);
      if (write == 0) {
        some.WriteNameAndOwner(1, "A name longer than twenty", "Mutants");
        record.Name = "A name longer than t";
        record.Owner = "Mutants";
      } else if (write == 1) {
        // The same name and owner again: only an odd record changes.
        some.WriteNameAndOwner(1, record.Name, some.OwnerOf(1));
      } else {
        some.WriteDetails(1, details);
        SetDetails(record, details);
      }
      const std::string want = WithRecord(bytes, 1, record);
      EXPECT_EQ(want, some.Bytes()) << c.what << ", write " << write;
      const bool changed = want != bytes;
      EXPECT_EQ(changed ? kPlanetRecordSize : 0, some.ChangedBegin())
          << c.what << ", write " << write;
      EXPECT_EQ(changed ? 2 * kPlanetRecordSize : 0, some.ChangedEnd())
          << c.what << ", write " << write;
      EXPECT_EQ(1, some.FindNamed(record.Name)) << c.what;
    }
  }
}

TEST(StoreRecords, WritesMarkWhatChangedAndMoveTheNameIndex) {
  StoreRecords records = SampleRecords();
  EXPECT_EQ(records.ChangedBegin(), records.ChangedEnd());
  // The same bytes again: nothing changes.
  records.WriteNameAndOwner(3, "Twin", "Mutants");
  records.WriteDetails(3, records.DetailsOf(3));
  EXPECT_EQ(records.ChangedBegin(), records.ChangedEnd());

  records.WriteNameAndOwner(1, "A name longer than twenty", "Mutants");
  EXPECT_EQ(1 * kPlanetRecordSize, records.ChangedBegin());
  EXPECT_EQ(2 * kPlanetRecordSize, records.ChangedEnd());
  EXPECT_EQ(1, records.FindNamed("A name longer than t"));
  EXPECT_EQ(3, records.FindNamed("Twin"));
  EXPECT_EQ(1, records.FindAt(Float48{10}, Float48{20}));
  // A filler record that takes a name stays one; names are indexed by
  // now, so a later rename moves the entry.
  records.WriteNameAndOwner(2, "Filled", "Uninhabited");
  EXPECT_EQ(2, records.FindNamed("Filled"));
  records.WriteNameAndOwner(2, "Refilled", "Uninhabited");
  EXPECT_EQ(-1, records.FindNamed("Filled"));
  EXPECT_EQ(2, records.FindNamed("Refilled"));
  EXPECT_EQ(-1, records.FindAt(Float48{65000}, Float48{0}));
  PlanetDetails details;
  details.Size = Float48{3};
  details.SeenOnTurn = 4;
  records.WriteDetails(3, details);
  EXPECT_EQ(1, records.FindAt(Float48{10}, Float48{20}));

  EXPECT_EQ(1 * kPlanetRecordSize, records.ChangedBegin());
  EXPECT_EQ(4 * kPlanetRecordSize, records.ChangedEnd());
  PlanetRecord renamed = Planet(10, 20, "A name longer than t");
  PlanetRecord filler = HeaderRecord(Float48{200});
  filler.Name = "Refilled";
  filler.Owner = "Uninhabited";
  PlanetRecord twin = Planet(10, 20, "Twin");
  SetDetails(twin, details);
  const std::vector<PlanetRecord> want = {HeaderRecord(Float48{200}), renamed,
                                          filler, twin, Planet(0, 0, "Origin")};
  EXPECT_EQ(EncodePlanetRecords(want), records.Bytes());
  records.MarkSaved();
  EXPECT_EQ(records.ChangedBegin(), records.ChangedEnd());
}

// No write moves a record from its place, also where a file written
// elsewhere says a coordinate of 0 with other bytes than zeros, which the
// whole record's rewrite makes zeros: every record is found at its place
// after both field writes, as before them.
TEST(StoreRecords, FieldWritesKeepEveryRecordAtItsPlace) {
  std::string bytes = EncodePlanetRecords(
      {HeaderRecord(Float48{200}), Planet(10, 20, "A"), Planet(0, 5, "B"),
       Planet(7, 0, "C"), HeaderRecord(Float48{200}), Planet(-3, 4, "D")});
  bytes[2 * kPlanetRecordSize + kXOffset + 3] = 0x40;  // B's X: 0 all the same
  bytes[3 * kPlanetRecordSize + kYOffset + 5] = 0x11;  // C's Y: 0 all the same
  StoreRecords records;
  records.Adopt(LargeBytesOf(bytes));
  std::vector<int> found_before;
  for (int n = 0; n < records.Count(); ++n) {
    const PlanetRecord r = records.Read(n);
    found_before.push_back(records.FindAt(r.X, r.Y));
  }
  PlanetDetails details;
  details.Size = Float48{1};
  for (int n = 0; n < records.Count(); ++n) {
    records.WriteDetails(n, details);
    records.WriteNameAndOwner(n, "P" + std::to_string(n), "Mutants");
  }
  EXPECT_EQ(std::vector<int>({-1, 1, 2, 3, -1, 5}), found_before);
  EXPECT_EQ(0.0, records.XOf(2).value);
  EXPECT_EQ(std::string(6, '\0'),
            records.Bytes().substr(2 * kPlanetRecordSize + kXOffset, 6));
  for (int n = 0; n < records.Count(); ++n) {
    const PlanetRecord r = records.Read(n);
    EXPECT_EQ(found_before[static_cast<std::size_t>(n)],
              records.FindAt(r.X, r.Y))
        << "record " << n;
  }
}

}  // namespace

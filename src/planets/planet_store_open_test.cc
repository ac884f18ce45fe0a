// Opening a planet store: which files are sound stores, and what a store
// that is not, or cannot be read, does to a run.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/fail.h"
#include "planets/planet_store.h"
#include "record_bytes.h"
#include "stop_testing.h"
#include "store_testing.h"
#include "test_files.h"

namespace {

TEST(PlanetStore, OnlyWholeStoresOfFewerThan31000RecordsAreSound) {
  for (std::uintmax_t size = 0; size <= 3 * kPlanetRecordSize + 1; ++size) {
    const bool whole = size == kPlanetRecordSize ||
                       size == 2 * kPlanetRecordSize ||
                       size == 3 * kPlanetRecordSize;
    EXPECT_EQ(whole, IsSoundStoreSize(size)) << "case " << size;
  }
  EXPECT_TRUE(IsSoundStoreSize(30999 * kPlanetRecordSize));
  EXPECT_FALSE(IsSoundStoreSize(31000 * kPlanetRecordSize));
}

// A store of 30999 records, the most a store holds, opens and is read
// whole; one of 31000 is damaged (below).
TEST(PlanetStore, OpensAStoreOfTheMostRecordsWhole) {
  ScratchFolder scratch;
  std::vector<PlanetRecord> records(30999, HeaderRecord(Float48{200}));
  records.back() = Planet(1, 2, "Last");
  WriteBytes("test.mkt", EncodePlanetRecords(records));
  PlanetStore store;
  ASSERT_TRUE(store.Open("test.mkt"));
  EXPECT_EQ(30999, store.Records().Count());
  EXPECT_EQ(30998,
            FindPlanetNumberByPosition(store, Float48{1}, Float48{2}, ""));
  EXPECT_EQ("Last", store.Records().Read(30998).Name);
  store.Close();
}

TEST(PlanetStore, MissingStoreIsNotCreatedByOpening) {
  ScratchFolder scratch;
  PlanetStore store;
  EXPECT_FALSE(store.Open("test.mkt"));
  EXPECT_EQ(PlanetStore::State::kNone, store.state());
  EXPECT_TRUE(FolderEntries().empty());
}

TEST(PlanetStore, RefusesDamagedOrUnreadableStoresAndLeavesThemAlone) {
  const std::string damaged =
      "Planet store test.mkt is damaged; delete it and the next run builds "
      "it again";
  struct Case {
    const char* what;
    std::size_t size;  // bytes of a file, unless it is a folder
    bool folder;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"empty file", 0, false, 6, damaged},
      {"100 bytes", 100, false, 6, damaged},
      {"a record and a byte", 102, false, 6, damaged},
      {"31000 records", 31000 * kPlanetRecordSize, false, 6, damaged},
      {"a folder", 0, true, EISDIR, "test.mkt: Is a directory"},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    std::string bytes;
    for (std::size_t i = 0; i < c.size; ++i) bytes.push_back(char(i * 7));
    if (c.folder) {
      std::filesystem::create_directory("test.mkt");
    } else {
      WriteBytes("test.mkt", bytes);
    }
    PlanetStore store;
    const RunStop stop = StopOf([&] { store.Open("test.mkt"); });
    EXPECT_EQ(c.status, stop.status) << "case " << c.what;
    EXPECT_EQ(c.message, stop.message) << "case " << c.what;
    EXPECT_EQ(PlanetStore::State::kNone, store.state()) << "case " << c.what;
    EXPECT_EQ(std::set<std::string>{"test.mkt"}, FolderEntries())
        << "case " << c.what;
    EXPECT_EQ(c.folder, std::filesystem::is_directory("test.mkt"))
        << "case " << c.what;
    if (!c.folder) {
      EXPECT_EQ(bytes, ReadBytes("test.mkt")) << "case " << c.what;
    }
  }
}

// A damaged store's second line says what its size is wrong by, and that
// a backup comes back first, as a binary file.
TEST(DamagedStoreDetail, SaysWhatIsWrongAndToCopyBackABackup) {
  const std::string backup =
      "; copy back a backup of it first, if there is one, copied as a binary "
      "file (on Windows with copy /b, since a plain copy may stop short at a "
      "byte 26)";
  struct Case {
    std::uintmax_t size;
    std::string text;
  } cases[] = {
      {0, "it is empty" + backup},
      {100,
       "its 100 bytes are not a whole number of 101-byte records" + backup},
      // A text copy stopped at the byte 26 of record 1's SeenOnTurn.
      {137,
       "its 137 bytes are not a whole number of 101-byte records" + backup},
      {31000 * 101,
       "it holds 31000 records or more, more than any planet store" + backup},
  };
  for (const Case& c : cases) {
    const StopDetail detail = DamagedStoreDetail("rift.mkt", c.size);
    EXPECT_EQ(c.text, detail.text) << c.size;
    EXPECT_EQ("rift.mkt", detail.file) << c.size;
    EXPECT_EQ(0, detail.line) << c.size;
  }
}

}  // namespace

#include "planets/planet_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/fail.h"
#include "base/file_handle.h"
#include "base/platform.h"
#include "record_bytes.h"
#include "stop_testing.h"
#include "store_testing.h"
#include "test_files.h"
#include "text/numbers.h"

namespace {

// 0 header, 1-3 planets (3 shares 1's place), 4 filler, 5-6 planets.
std::vector<PlanetRecord> LookUpStore() {
  return {HeaderRecord(Float48{200}),
          Planet(10, 20, "1"),
          Planet(30, 40, "Alpha"),
          Planet(10, 20, "Twin"),
          HeaderRecord(Float48{200}),
          Planet(10.5, 7, "2"),
          Planet(50, 60, "ABCDEFGHIJKLMNOPQRST")};
}

// The record number a look-up gives, or the status it stopped the run with.
struct Outcome {
  int number = -1;
  int status = 0;
};

Outcome LookUp(const std::function<int()>& look_up) {
  Outcome outcome;
  outcome.status = StopOf([&] { outcome.number = look_up(); }).status;
  return outcome;
}

TEST(PlanetStore, FindsPlanetsByPositionHintFirst) {
  struct Case {
    const char* x;
    const char* y;
    const char* hint;
    int want;  // -1: no record
  };
  const Case cases[] = {
      {"10", "20", "1", 1},      // the hinted record matches
      {"10", "20", "3", 3},      // hinted twin wins over the lower one
      {"10", "20", "Alpha", 1},  // a proper name is no hint
      {"10", "20", "0", 1},      // the header record is never a hint
      {"10", "20", "-3", 1},
      {"10", "20", "7", 1},  // past the last record
      {"10", "20", "99", 1},
      {"30", "40", "1", 2},  // hint at another planet
      {"10.5", "7", "2", 5},
      {"10.0", "20.00", "x", 1},  // 10 and 10.0 are one number
      {"11", "20", "1", -1},
      {"20", "10", "", -1},
      {"65000", "0", "4", -1},  // filler never matches, hinted or not
      {"65000", "0", "0", -1},
      {"65000", "0", "", -1},
  };
  ScratchFolder scratch;
  PlanetStore store;
  CreatePlanetStore(store, "test.mkt", LookUpStore());
  for (const Case& c : cases) {
    const int got = FindPlanetNumberByPosition(store, StrToReal(c.x),
                                               StrToReal(c.y), c.hint)
                        .value_or(-1);
    EXPECT_EQ(c.want, got) << "case " << c.x << "," << c.y << " hint "
                           << c.hint;
  }
  store.Close();
}

TEST(PlanetStore, FindsPlanetsByNameHintFirst) {
  struct Case {
    const char* name;
    int want;  // -1: no record
  };
  const Case cases[] = {
      {"Alpha", 2},
      {"1", 1},
      {"2", 5},  // hint 2 is Alpha: rejected, then found by name
      {"Twin", 3},
      {"", 0},  // the header record has the empty name
      {"ABCDEFGHIJKLMNOPQRST", 6},
      // A longer name is looked up by its first 20 characters.
      {"ABCDEFGHIJKLMNOPQRSTU", 6},
      {"alpha", -1},
      {"Alpha ", -1},
      {"7", -1},
      // Records 7 and 8 share the name 8: the hinted one is taken.
      {"8", 8},
  };
  std::vector<PlanetRecord> records = LookUpStore();
  records.push_back(Planet(70, 80, "8"));
  records.push_back(Planet(90, 80, "8"));
  ScratchFolder scratch;
  PlanetStore store;
  CreatePlanetStore(store, "test.mkt", records);
  for (const Case& c : cases) {
    const int got = FindPlanetNumberByName(store, c.name).value_or(-1);
    EXPECT_EQ(c.want, got) << "case " << c.name;
  }
  store.Close();
}

// Record 0 is the header record in every store this program writes; one
// that holds a planet there instead is still read, and that planet found.
TEST(PlanetStore, FindsAPlanetHeldByRecordZero) {
  ScratchFolder scratch;
  PlanetStore store;
  CreatePlanetStore(store, "test.mkt",
                    {Planet(5, 5, "Zero"), Planet(10, 20, "1")});
  EXPECT_EQ(0, FindPlanetNumberByPosition(store, Float48{5}, Float48{5}, ""));
  EXPECT_EQ(0, FindPlanetNumberByName(store, "Zero"));
  EXPECT_EQ(1, FindPlanetNumberByPosition(store, Float48{10}, Float48{20}, ""));
  store.Close();
}

// A hint equal to the number of records names no record: both look-ups
// scan, and never read the bytes just past the last record, which here are
// those of a record that would match.
TEST(PlanetStore, AHintOfTheRecordCountIsNoHint) {
  std::vector<PlanetRecord> records = LookUpStore();
  const int count = static_cast<int>(records.size());
  records.push_back(Planet(77, 77, std::to_string(count)));
  std::string bytes = EncodePlanetRecords(records);
  bytes.resize(static_cast<std::size_t>(count) * kPlanetRecordSize);
  ScratchFolder scratch;
  PlanetStore store;
  CreatePlanetStore(store, "test.mkt", DecodePlanetRecords(bytes));
  ASSERT_EQ(count, store.Records().Count());
  const std::string hint = std::to_string(count);
  EXPECT_FALSE(
      FindPlanetNumberByPosition(store, Float48{77}, Float48{77}, hint));
  EXPECT_FALSE(FindPlanetNumberByName(store, hint));
  EXPECT_EQ(1,
            FindPlanetNumberByPosition(store, Float48{10}, Float48{20}, hint));
  store.Close();
}

TEST(PlanetStore, WritesChangedRecordsToTheFileWhenSaved) {
  ScratchFolder scratch;
  PlanetStore store;
  CreatePlanetStore(store, "test.mkt", LookUpStore());
  const std::string before = ReadBytes("test.mkt");
  PlanetRecord changed = LookUpStore()[2];
  changed.Name = "A name longer than t";
  changed.Owner = "Uninhabited";
  changed.Size = Float48{7.5};
  changed.SeenOnTurn = 4;
  PlanetDetails details;
  details.Size = changed.Size;
  details.SeenOnTurn = changed.SeenOnTurn;
  store.WriteNameAndOwner(2, "A name longer than twenty", "Uninhabited");
  store.WriteDetails(2, details);
  EXPECT_EQ("A name longer than t", store.Records().Read(2).Name);

  // The file gets the new record when the store is saved.
  EXPECT_EQ(before, ReadBytes("test.mkt"));
  store.Save();
  const std::string bytes = ReadBytes("test.mkt");
  ASSERT_EQ(7 * kPlanetRecordSize, bytes.size());
  std::uint8_t want[kPlanetRecordSize];
  EncodePlanetRecord(changed, want);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(want), kPlanetRecordSize),
            bytes.substr(2 * kPlanetRecordSize, kPlanetRecordSize));
  EXPECT_EQ(before.substr(0, 2 * kPlanetRecordSize),
            bytes.substr(0, 2 * kPlanetRecordSize));
  EXPECT_EQ(before.substr(3 * kPlanetRecordSize),
            bytes.substr(3 * kPlanetRecordSize));

  // The index of names follows the record; it stays at its place.
  EXPECT_EQ(2, FindPlanetNumberByName(store, "A name longer than t"));
  EXPECT_EQ(2, FindPlanetNumberByPosition(store, Float48{30}, Float48{40}, ""));
  EXPECT_FALSE(FindPlanetNumberByName(store, "Alpha").has_value());
  store.Close();
  EXPECT_EQ(PlanetStore::State::kNone, store.state());

  PlanetStore reopened;
  ASSERT_TRUE(reopened.Open("test.mkt"));
  EXPECT_EQ(7, reopened.Records().Count());
  EXPECT_EQ(2, FindPlanetNumberByName(reopened, "A name longer than t"));
  reopened.Close();
}

// Only a record that exists is written: the last one is, one past it (or
// before the first) ends the run with the store's name and changes
// nothing.
TEST(PlanetStore, WritesOnlyRecordsThatExist) {
  ScratchFolder scratch;
  PlanetStore store;
  CreatePlanetStore(store, "test.mkt", LookUpStore());
  const std::string before = ReadBytes("test.mkt");
  const int count = store.Records().Count();
  PlanetDetails details;
  details.Size = Float48{9};
  for (const int number : {-1, count, count + 1}) {
    for (int field = 0; field < 2; ++field) {
      const Outcome got = LookUp([&] {
        if (field == 0) {
          store.WriteNameAndOwner(number, "Beyond", "Mutants");
        } else {
          store.WriteDetails(number, details);
        }
        return 0;
      });
      EXPECT_EQ(EINVAL, got.status) << "record " << number;
    }
  }
  EXPECT_EQ(before, store.Records().Bytes());
  store.WriteNameAndOwner(count - 1, "Last", "Mutants");
  store.WriteDetails(count - 1, details);
  store.Close();
  PlanetRecord last = LookUpStore().back();
  last.Name = "Last";
  last.Size = details.Size;
  std::uint8_t want[kPlanetRecordSize];
  EncodePlanetRecord(last, want);
  EXPECT_EQ(
      before.substr(0, (count - 1) * kPlanetRecordSize) +
          std::string(reinterpret_cast<const char*>(want), kPlanetRecordSize),
      ReadBytes("test.mkt"));
}

// A build takes the store's name only at its close. Until then the changes
// of its records go to the build, under the temporary name, and a stop in
// any state leaves no file at all.
TEST(PlanetStore, ABuildTakesTheStoresNameOnlyWhenClosed) {
  const std::string built = EncodePlanetRecords(LookUpStore());
  PlanetRecord early = LookUpStore()[2];
  early.Name = "Early";
  early.Size = Float48{9};
  PlanetDetails details;
  details.Size = early.Size;
  // The steps of a build, each followed by a stop in one of the cases.
  const std::function<void(PlanetStore&)> steps[] = {
      [](PlanetStore& store) { ASSERT_TRUE(store.StartBuild("test.mkt")); },
      [&](PlanetStore& store) { store.WriteBuild(LargeBytesOf(built)); },
      [&](PlanetStore& store) {
        store.WriteNameAndOwner(2, "Early", "Mutants");
        store.WriteDetails(2, details);
      },
      [](PlanetStore& store) { store.Save(); },
  };
  for (std::size_t stop_after = 0; stop_after <= std::size(steps);
       ++stop_after) {
    ScratchFolder scratch;
    PlanetStore store;
    for (std::size_t step = 0; step < stop_after; ++step) steps[step](store);
    if (stop_after > 0) {
      EXPECT_EQ(std::set<std::string>{"test.mkt.tmp"}, FolderEntries())
          << "stopped after step " << stop_after;
    }
    store.Stop();
    EXPECT_EQ(PlanetStore::State::kNone, store.state());
    EXPECT_TRUE(FolderEntries().empty()) << "stopped after step " << stop_after;
  }

  ScratchFolder scratch;
  PlanetStore store;
  for (const auto& step : steps) step(store);
  EXPECT_EQ(PlanetStore::State::kBuildWritten, store.state());
  EXPECT_EQ(WithRecord(built, 2, early), store.Records().Bytes());
  store.Close();
  EXPECT_EQ(PlanetStore::State::kNone, store.state());
  EXPECT_EQ(std::set<std::string>{"test.mkt"}, FolderEntries());
  EXPECT_EQ(WithRecord(built, 2, early), ReadBytes("test.mkt"));
}

// A build's close never replaces a file that has taken the store's name
// meanwhile: the run ends naming the store, and once stopped leaves that
// file as it was and nothing of the build.
TEST(PlanetStore, ABuildNeverReplacesWhatHasTheStoresName) {
  ScratchFolder scratch;
  PlanetStore store;
  ASSERT_TRUE(store.StartBuild("test.mkt"));
  store.WriteBuild(LargeBytesOf(EncodePlanetRecords(LookUpStore())));
  WriteBytes("test.mkt", "other bytes");
  const RunStop stop = StopOf([&] { store.Close(); });
  EXPECT_EQ(EEXIST, stop.status);
  EXPECT_EQ("test.mkt: File exists", stop.message);
  store.Stop();
  EXPECT_EQ(std::set<std::string>{"test.mkt"}, FolderEntries());
  EXPECT_EQ("other bytes", ReadBytes("test.mkt"));
}

// A build killed after its file took the store's name leaves its
// temporary file; opening the store removes it, unless a build holds it.
TEST(PlanetStore, OpeningTheStoreRemovesATemporaryFileLeftBeside) {
  for (const bool held : {false, true}) {
    ScratchFolder scratch;
    {
      PlanetStore made;
      CreatePlanetStore(made, "test.mkt", LookUpStore());
      made.Close();
    }
    WriteBytes("test.mkt.tmp", "");
    const FileHandle other(held ? OpenPlainFile("test.mkt.tmp") : nullptr);
    if (held) {
      ASSERT_EQ(FileLock::kTaken, LockFile(other.get()));
    }
    PlanetStore store;
    ASSERT_TRUE(store.Open("test.mkt"));
    store.Close();
    const std::set<std::string> want =
        held ? std::set<std::string>{"test.mkt", "test.mkt.tmp"}
             : std::set<std::string>{"test.mkt"};
    EXPECT_EQ(want, FolderEntries()) << "held by a build: " << held;
    EXPECT_EQ(EncodePlanetRecords(LookUpStore()), ReadBytes("test.mkt"));
  }
  // A build killed between linking its file as the store and removing the
  // temporary name leaves a second name of the store itself, which the
  // store's own lock holds: only that name goes.
  ScratchFolder scratch;
  {
    PlanetStore made;
    CreatePlanetStore(made, "test.mkt", LookUpStore());
    made.Close();
  }
  std::filesystem::create_hard_link("test.mkt", "test.mkt.tmp");
  PlanetStore store;
  ASSERT_TRUE(store.Open("test.mkt"));
  store.Close();
  EXPECT_EQ(std::set<std::string>{"test.mkt"}, FolderEntries());
  EXPECT_EQ(EncodePlanetRecords(LookUpStore()), ReadBytes("test.mkt"));
}

// An opened store that stops keeps the changes made so far; one closed or
// stopped takes no more.
TEST(PlanetStore, AStoppedStoreKeepsItsChanges) {
  ScratchFolder scratch;
  PlanetStore store;
  CreatePlanetStore(store, "test.mkt", LookUpStore());
  store.WriteNameAndOwner(2, "Kept", "Mutants");
  store.Stop();
  PlanetRecord kept = LookUpStore()[2];
  kept.Name = "Kept";
  const std::string want =
      WithRecord(EncodePlanetRecords(LookUpStore()), 2, kept);
  EXPECT_EQ(want, ReadBytes("test.mkt"));
  const RunStop stop =
      StopOf([&] { store.WriteNameAndOwner(2, "Late", "Mutants"); });
  EXPECT_EQ(kInternalError.status, stop.status);
  EXPECT_EQ(
      "Internal error: PlanetStore::WriteNameAndOwner called in the wrong "
      "state",
      stop.message);
  store.Stop();
  store.Close();  // nothing open: nothing happens
  EXPECT_EQ(want, ReadBytes("test.mkt"));
  EXPECT_EQ(std::set<std::string>{"test.mkt"}, FolderEntries());
}

// A store left as it was keeps its bytes however the run ends, while the
// run still sees its own changes; a build cannot be so left.
TEST(PlanetStore, AStoreLeftAsItWasKeepsItsBytes) {
  for (const bool stopped : {false, true}) {
    ScratchFolder scratch;
    WriteBytes("test.mkt", EncodePlanetRecords(LookUpStore()));
    const std::string before = ReadBytes("test.mkt");
    PlanetStore store;
    ASSERT_TRUE(store.Open("test.mkt"));
    store.LeaveFileAsItWas();
    store.WriteNameAndOwner(2, "Seen", "Mutants");
    PlanetDetails details;
    details.SeenOnTurn = 9;
    store.WriteDetails(5, details);
    EXPECT_EQ(2, FindPlanetNumberByName(store, "Seen"));
    EXPECT_EQ(9, store.Records().Read(5).SeenOnTurn);
    store.Save();
    store.StartSyncing();
    EXPECT_EQ(before, ReadBytes("test.mkt"));
    if (stopped) {
      store.Stop();
    } else {
      EXPECT_EQ(0, store.Close());
    }
    EXPECT_EQ(PlanetStore::State::kNone, store.state());
    EXPECT_EQ(before, ReadBytes("test.mkt")) << stopped;
    // The next opening changes the file again.
    ASSERT_TRUE(store.Open("test.mkt"));
    store.WriteNameAndOwner(2, "Seen", "Mutants");
    store.Close();
    EXPECT_NE(before, ReadBytes("test.mkt")) << stopped;
  }
  ScratchFolder scratch;
  PlanetStore building;
  ASSERT_TRUE(building.StartBuild("new.mkt"));
  EXPECT_EQ(kInternalError.status,
            StopOf([&] { building.LeaveFileAsItWas(); }).status);
  building.Stop();
}

// A member called in a state it does not name is the converter's own
// fault, never an I/O error a player would look for on the disk; the
// store and its build stay as they were.
TEST(PlanetStore, ACallInTheWrongStateIsAnInternalError) {
  const std::string built = EncodePlanetRecords(LookUpStore());
  struct Case {
    const char* what;
    std::function<void(PlanetStore&)> to_state;
    std::function<void(PlanetStore&)> call;
  };
  const Case cases[] = {
      {"WriteBuild with nothing open", [](PlanetStore&) {},
       [&](PlanetStore& s) { s.WriteBuild(LargeBytesOf(built)); }},
      {"a record write with nothing open", [](PlanetStore&) {},
       [](PlanetStore& s) { s.WriteDetails(1, PlanetDetails()); }},
      {"a record write before the build is written",
       [](PlanetStore& s) { ASSERT_TRUE(s.StartBuild("test.mkt")); },
       [](PlanetStore& s) { s.WriteNameAndOwner(1, "Early", "Mutants"); }},
      {"WriteBuild twice",
       [&](PlanetStore& s) {
         ASSERT_TRUE(s.StartBuild("test.mkt"));
         s.WriteBuild(LargeBytesOf(built));
       },
       [&](PlanetStore& s) { s.WriteBuild(LargeBytesOf(built)); }},
      {"Open during a build",
       [](PlanetStore& s) { ASSERT_TRUE(s.StartBuild("test.mkt")); },
       [](PlanetStore& s) { s.Open("test.mkt"); }},
      {"StartBuild of an open store",
       [](PlanetStore& s) { CreatePlanetStore(s, "test.mkt", LookUpStore()); },
       [](PlanetStore& s) { s.StartBuild("test.mkt"); }},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    PlanetStore store;
    c.to_state(store);
    const PlanetStore::State before = store.state();
    const RunStop stop = StopOf([&] { c.call(store); });
    EXPECT_EQ(kInternalError.status, stop.status) << c.what;
    EXPECT_TRUE(stop.message.starts_with("Internal error: PlanetStore::"))
        << c.what << ": " << stop.message;
    EXPECT_EQ(before, store.state()) << c.what;
  }
}

// What lies under the fixed name test.mkt.tmp, or beside it, before a
// build, and how the build ends.
struct TemporaryNameCase {
  const char* what;
  std::function<void()> lay_out;
  int status;  // 0: the store is made
  std::string message;
  std::set<std::string> files_after;
};

std::vector<TemporaryNameCase> TemporaryNameCases() {
  return {
      {"nothing there", [] {}, 0, "", {"test.mkt"}},
      {"left by a killed build, longer than the store",
       [] { WriteBytes("test.mkt.tmp", std::string(5000, 'x')); },
       0,
       "",
       {"test.mkt"}},
      {"a second name of another file",
       [] {
         WriteBytes("other", "other bytes");
         std::filesystem::create_hard_link("other", "test.mkt.tmp");
       },
       0,
       "",
       {"other", "test.mkt"}},
      {"a link",
       [] {
         WriteBytes("other", "other bytes");
         std::filesystem::create_symlink("other", "test.mkt.tmp");
       },
       ELOOP,
       "test.mkt.tmp: Too many levels of symbolic links",
       {"other", "test.mkt.tmp"}},
      {"a folder",
       [] { std::filesystem::create_directory("test.mkt.tmp"); },
       EISDIR,
       "test.mkt.tmp: Is a directory",
       {"test.mkt.tmp"}},
      {"a store exists",
       [] { WriteBytes("test.mkt", "other bytes"); },
       EEXIST,
       "test.mkt: File exists",
       {"test.mkt"}},
  };
}

// The store is built under the fixed name test.mkt.tmp. A file left there
// by a killed build is taken up and gone afterwards; anything else of that
// name, and a store that exists, stop the build and stay as they were.
TEST(PlanetStore, CreatesTheStoreWholeUnderItsTemporaryName) {
  std::string store_bytes;
  for (const PlanetRecord& r : LookUpStore()) {
    std::uint8_t bytes[kPlanetRecordSize];
    EncodePlanetRecord(r, bytes);
    store_bytes.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  for (const TemporaryNameCase& c : TemporaryNameCases()) {
    ScratchFolder scratch;
    c.lay_out();
    PlanetStore store;
    const RunStop stop = StopOf([&] {
      CreatePlanetStore(store, "test.mkt", LookUpStore());
      EXPECT_EQ(7, store.Records().Count()) << "case " << c.what;
      store.Close();
    });
    EXPECT_EQ(c.status, stop.status) << "case " << c.what;
    EXPECT_EQ(c.message, stop.message) << "case " << c.what;
    EXPECT_EQ(c.files_after, FolderEntries()) << "case " << c.what;
    if (stop.status == 0) {
      EXPECT_EQ(store_bytes, ReadBytes("test.mkt")) << "case " << c.what;
    }
    if (c.files_after.count("other") != 0) {
      EXPECT_EQ("other bytes", ReadBytes("other")) << "case " << c.what;
    }
    if (c.status == EEXIST) {
      EXPECT_EQ("other bytes", ReadBytes("test.mkt")) << "case " << c.what;
    }
  }
  // A list that is no store is refused before anything is made.
  for (std::size_t count : {std::size_t{0}, std::size_t{31000}}) {
    ScratchFolder empty;
    PlanetStore none;
    const RunStop stop = StopOf([&] {
      CreatePlanetStore(
          none, "test.mkt",
          std::vector<PlanetRecord>(count, HeaderRecord(Float48{1})));
    });
    EXPECT_EQ(count == 0 ? EINVAL : EFBIG, stop.status) << "case " << count;
    EXPECT_TRUE(FolderEntries().empty()) << "case " << count;
  }
}

}  // namespace

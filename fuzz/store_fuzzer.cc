// Runs arbitrary bytes as a planet store file, in a scratch folder of its
// own, through the store's open, its look-ups and a record write, and
// through mktdump's dump and undump. Each input is taken twice: as the
// store file's bytes, and as a dump whose undump gives them (so the seeds
// can be the readable dumps of the end-to-end cases).
//
// The fuzzer aborts when a promise is broken:
//   - the store opens exactly when its size is a whole number of records,
//     from 1 to 30999, and is refused as damaged (status 6) otherwise;
//     opening and closing it leave its bytes as they were;
//   - each look-up gives what a plain scan of the records gives: the hinted
//     record when it matches, else the lowest matching one, never a header
//     or filler record by position, and Fail(201) or Fail(202) when none
//     matches;
//   - a record written is in the file once the store is saved, found by
//     its new name, and still at its place;
//   - the dump is a fixed point: the records read back from a dump equal
//     those decoded from the bytes, and dumping them again gives the same
//     text (bytes no record field shows, such as a name's unused
//     characters, may differ).

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fail.h"
#include "base/large_block.h"
#include "planets/planet_record.h"
#include "planets/planet_store.h"
#include "planets/store_dump.h"
#include "record_bytes.h"
#include "scratch_folder.h"
#include "stop_testing.h"
#include "store_testing.h"
#include "test_files.h"
#include "text/numbers.h"

namespace fs = std::filesystem;

namespace {

constexpr char kStoreName[] = "fuzz.mkt";

fs::path scratch;  // the current folder while an input runs

void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

std::vector<PlanetRecord> DecodeAll(const std::string& bytes) {
  std::vector<PlanetRecord> records;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (std::size_t at = 0; at + kPlanetRecordSize <= bytes.size();
       at += kPlanetRecordSize) {
    records.push_back(DecodePlanetRecord(data + at));
  }
  return records;
}

bool SameRecord(const PlanetRecord& a, const PlanetRecord& b) {
  return a.X == b.X && a.Y == b.Y && a.Size == b.Size &&
         a.Resources == b.Resources && a.Population == b.Population &&
         a.Industry == b.Industry && a.SeenOnTurn == b.SeenOnTurn &&
         a.Production == b.Production && a.Owner == b.Owner && a.Name == b.Name;
}

bool SameRecords(const std::vector<PlanetRecord>& a,
                 const std::vector<PlanetRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t n = 0; n < a.size(); ++n) {
    if (!SameRecord(a[n], b[n])) return false;
  }
  return true;
}

// The look-ups as a plain scan: the hinted record (the text read as a
// record number from 1 to the last) when it matches, else the lowest
// matching one; -1 when none matches.
template <typename Matches>
int Scan(const std::vector<PlanetRecord>& records, std::string_view hint,
         Matches matches) {
  const std::int32_t n = StrToLong(hint);
  if (n >= 1 && static_cast<std::size_t>(n) < records.size() &&
      matches(records[n])) {
    return n;
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (matches(records[i])) return static_cast<int>(i);
  }
  return -1;
}

// A look-up's record number, or -1 when it found none.
int Outcome(std::optional<int> found) { return found.value_or(-1); }

void CheckLookUps(const PlanetStore& store,
                  const std::vector<PlanetRecord>& records,
                  const PlanetRecord& key) {
  const int by_position = Scan(records, key.Name, [&](const PlanetRecord& r) {
    return !StandsForNoPlanet(r) && r.X == key.X && r.Y == key.Y;
  });
  Require(Outcome(FindPlanetNumberByPosition(store, key.X, key.Y, key.Name)) ==
              by_position,
          "a look-up by position finds what a scan finds");
  // A longer name is looked up by the part that a record keeps.
  const int by_name = Scan(records, key.Name, [&](const PlanetRecord& r) {
    return r.Name == StringFieldText(key.Name);
  });
  Require(Outcome(FindPlanetNumberByName(store, key.Name)) == by_name,
          "a look-up by name finds what a scan finds");
}

// Writing a record's name and owner, or its details, gives the bytes that
// encoding the whole record with those fields changed gives, whatever
// bytes the record held, also as a record's second write; what changed is
// marked, the look-ups by name follow, and every record stays at its
// place.
void CheckFieldWrites(const std::string& bytes) {
  if (!IsSoundStoreSize(bytes.size())) return;
  StoreRecords some;
  some.Adopt(LargeBytesOf(bytes));
  std::string whole = bytes;
  std::size_t changed_begin = 0;
  std::size_t changed_end = 0;
  PlanetDetails details;
  details.Size = Float48{7.5};
  details.Population = Float48{-3};
  details.SeenOnTurn = 9;
  // Twice over, so that each record takes both writes, the second after
  // the first has made it a record as the converter writes them.
  for (int pass = 0; pass < 2 * some.Count(); ++pass) {
    const int n = pass % some.Count();
    PlanetRecord record = some.Read(n);
    if ((n + pass / some.Count()) % 2 == 0) {
      // The owner as the map check gives it: a view into the record.
      const std::string name = "Renamed" + std::to_string(n % 3);
      record.Name = name;
      some.WriteNameAndOwner(n, name, some.OwnerOf(n));
    } else {
      SetDetails(record, details);
      some.WriteDetails(n, details);
    }
    const std::string before = whole;
    whole = WithRecord(whole, n, record);
    if (whole != before) {
      const std::size_t at = static_cast<std::size_t>(n) * kPlanetRecordSize;
      changed_begin = changed_end == 0 ? at : std::min(changed_begin, at);
      changed_end = std::max(changed_end, at + kPlanetRecordSize);
    }
  }
  Require(some.Bytes() == whole,
          "writing some fields is writing the whole record");
  Require(
      some.ChangedBegin() == changed_begin && some.ChangedEnd() == changed_end,
      "writing some fields marks the records whose bytes changed");
  const std::vector<PlanetRecord> records = DecodeAll(whole);
  for (const char* name : {"Renamed0", "Renamed1", "Renamed2"}) {
    const int scanned = Scan(
        records, "", [&](const PlanetRecord& r) { return r.Name == name; });
    Require(some.FindNamed(name) == scanned,
            "a renamed record is found as a scan finds it");
  }
  for (const PlanetRecord& r : records) {
    const int scanned = Scan(records, "", [&](const PlanetRecord& other) {
      return !StandsForNoPlanet(other) && other.X == r.X && other.Y == r.Y;
    });
    Require(some.FindAt(r.X, r.Y) == scanned,
            "a written record stays at its place");
  }
}

// Opens the file as the converter does, looks up every record and a few
// keys no record has, rewrites one record, and closes the store again.
void CheckStore(const std::string& bytes) {
  WriteBytes(kStoreName, bytes);
  PlanetStore store;
  const int status = StopOf([&] { store.Open(kStoreName); }).status;
  Require(status == (IsSoundStoreSize(bytes.size()) ? 0 : 6),
          "only a whole number of records opens; the rest is damaged");
  Require(ReadBytes(kStoreName) == bytes, "opening changes no byte");
  if (status != 0) return;
  const std::vector<PlanetRecord> records =
      DecodePlanetRecords(store.Records().Bytes());
  Require(SameRecords(records, DecodeAll(bytes)),
          "the store holds the records its bytes encode");
  for (const PlanetRecord& r : records) {
    CheckLookUps(store, records, r);
    PlanetRecord elsewhere = r;
    elsewhere.X = Float48{r.X.value + 1};
    elsewhere.Name = r.Name + "~";
    CheckLookUps(store, records, elsewhere);
  }

  // The last record takes the first one's name and details.
  const int last = store.Records().Count() - 1;
  PlanetRecord changed = records[last];
  changed.Name = records[0].Name;
  SetDetails(changed, store.Records().DetailsOf(0));
  const RunStop stop = StopOf([&] {
    store.WriteNameAndOwner(last, changed.Name, changed.Owner);
    store.WriteDetails(last, store.Records().DetailsOf(0));
    Require(ReadBytes(kStoreName) == bytes,
            "a written record reaches the file when the store is saved");
    store.Save();
  });
  Require(stop.status == 0, "a record of the store can be written");
  // A record written unchanged may keep bytes that no field shows.
  const std::string after = ReadBytes(kStoreName);
  const std::size_t at = static_cast<std::size_t>(last) * kPlanetRecordSize;
  Require(
      after.size() == bytes.size() && after.compare(0, at, bytes, 0, at) == 0,
      "a write changes its record only");
  Require(SameRecord(DecodeAll(after)[last], changed),
          "a saved record is in the file");
  Require(SameRecord(store.Records().Read(last), changed),
          "the store holds the record as the file does");
  std::vector<PlanetRecord> changed_records = records;
  changed_records[last] = store.Records().Read(last);
  CheckLookUps(store, changed_records, changed);
  store.Close();
  Require(ReadBytes(kStoreName) == after, "closing changes no byte");
}

void CheckDump(const std::string& bytes) {
  std::string text;
  const bool dumped = DumpPlanetStore(bytes, text);
  Require(dumped == IsSoundStoreSize(bytes.size()),
          "exactly a sound store is dumped");
  if (!dumped) return;
  const std::string undumped = UndumpPlanetStore(text);
  Require(SameRecords(DecodeAll(undumped), DecodeAll(bytes)),
          "a dump reads back as the records it shows");
  std::string again;
  Require(DumpPlanetStore(undumped, again) && again == text,
          "a dump read back dumps the same");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = MakeScratchFolder("kt2quor-store-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const fs::path home = fs::current_path();
  fs::current_path(scratch);
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const std::string& bytes : {input, UndumpPlanetStore(input)}) {
    CheckDump(bytes);
    CheckStore(bytes);
    CheckFieldWrites(bytes);
  }
  fs::current_path(home);
  return 0;
}

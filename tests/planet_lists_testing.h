#ifndef KT2QUOR_TESTS_PLANET_LISTS_TESTING_H_
#define KT2QUOR_TESTS_PLANET_LISTS_TESTING_H_

// Helpers of the planet list tests: reports and expected output reports
// written as lines, stores written as planets at their record numbers.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "planets/planet_record.h"
#include "section_fixture.h"

namespace planet_lists_testing {

using ::Lines;

// The header record of space size 200 at 0, the planets at their numbers
// and filler records in the gaps.
inline std::vector<PlanetRecord> StoreOf(
    std::initializer_list<std::pair<int, PlanetRecord>> planets) {
  const PlanetRecord header = HeaderRecord(ToFloat48(200));
  std::vector<PlanetRecord> records(1, header);
  for (const auto& [number, planet] : planets) {
    if (records.size() <= static_cast<std::size_t>(number)) {
      records.resize(number + 1, header);
    }
    records[number] = planet;
  }
  return records;
}

inline void ExpectRecord(const PlanetRecord& want, const PlanetRecord& got,
                         const std::string& label) {
  EXPECT_EQ(want.X.value, got.X.value) << label;
  EXPECT_EQ(want.Y.value, got.Y.value) << label;
  EXPECT_EQ(want.Size.value, got.Size.value) << label;
  EXPECT_EQ(want.Resources.value, got.Resources.value) << label;
  EXPECT_EQ(want.Population.value, got.Population.value) << label;
  EXPECT_EQ(want.Industry.value, got.Industry.value) << label;
  EXPECT_EQ(want.SeenOnTurn, got.SeenOnTurn) << label;
  EXPECT_EQ(want.Production, got.Production) << label;
  EXPECT_EQ(want.Owner, got.Owner) << label;
  EXPECT_EQ(want.Name, got.Name) << label;
}

// Record `number` as the store file holds it after the run, checked against
// the store in memory, which the run's look-ups use.
inline void ExpectStoredRecord(const PartRun& run, int number,
                               const PlanetRecord& want,
                               const std::string& label) {
  const std::size_t offset = kPlanetRecordSize * number;
  ASSERT_LT(static_cast<std::size_t>(number), run.store.size()) << label;
  ASSERT_LE(offset + kPlanetRecordSize, run.store_bytes.size()) << label;
  const PlanetRecord in_file = DecodePlanetRecord(
      reinterpret_cast<const std::uint8_t*>(run.store_bytes.data()) + offset);
  ExpectRecord(want, in_file, label + " (file)");
  ExpectRecord(want, run.store[number], label + " (memory)");
}

// The store file's bytes as a run that changes nothing leaves them.
inline std::string UntouchedStoreBytes(const std::vector<PlanetRecord>& store) {
  PartSetup setup;
  setup.store = store;
  return RunPart(setup, [](ReportContext&) {}).store_bytes;
}

}  // namespace planet_lists_testing

#endif  // KT2QUOR_TESTS_PLANET_LISTS_TESTING_H_

#ifndef KT2QUOR_TESTS_BUILD_STORE_TESTING_H_
#define KT2QUOR_TESTS_BUILD_STORE_TESTING_H_

// Helpers of the planet store build tests: one build run on a report.

#include <cstdint>
#include <set>
#include <string>

#include "planets/store_dump.h"
#include "section_fixture.h"
#include "store_setup/build_store.h"
#include "test_files.h"

namespace build_store_testing {

// What a build left: the context's values and the folder's files, also
// when it stopped.
struct Built {
  PartRun run;
  std::int16_t space_size = 0;
  std::int16_t map_size = 0;
  std::int16_t planet_count = 0;
  std::set<std::string> files;
  std::string dump;
};

// Builds the store "test.mkt" from `report` (its header line read) on
// `turn`, with `typed` as the console input, whose reads after it fail with
// `console_error` when that is not 0.
inline Built Build(const std::string& report, int turn,
                   const std::string& typed = "", int console_error = 0) {
  Built b;
  PartSetup setup;
  setup.report = report;
  setup.console_input = typed;
  setup.console_error = console_error;
  setup.skip_lines = 1;  // the header line
  setup.setup = [turn](ReportContext& ctx) { ctx.Turn = turn; };
  b.run = RunPart(setup, [&](ReportContext& ctx) {
    BuildPlanetStore(ctx);
    b.files = FolderEntries();
    b.space_size = ctx.SpaceSize;
    b.map_size = ctx.MapSize;
    b.planet_count = ctx.PlanetCount;
  });
  // A build that stopped: what the run's stop left.
  if (b.run.status != 0) b.files = b.run.files;
  if (!b.run.store_bytes.empty()) DumpPlanetStore(b.run.store_bytes, b.dump);
  return b;
}

}  // namespace build_store_testing

#endif  // KT2QUOR_TESTS_BUILD_STORE_TESTING_H_

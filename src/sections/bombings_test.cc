/*
 * Runs WriteBombings over short reports and checks the rebuilt table, the spinner and the stops on
 * bad input. Each test fills a PartSetup with a report and the same small planet store, then
 * compares the PartRun that RunPart returns. The expected rows depend on that store, as the number
 * after O is looked up there by the planet's name.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "context/report_context.h"
#include "context_peers.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

// Vega is planet 1 and Rigel planet 2. The header record has the empty
// name, so a row without a planet name finds record 0.
std::vector<PlanetRecord> BombingStore() {
  return {Planet(65000, 0, "", "", 200), Planet(1, 1, "Vega", "Ants"),
          Planet(2, 2, "Rigel", "Ants")};
}

// The Rigel row has five words, so the blanks of words 6 to 9 stay and five blanks stand between
// "1" and the repeated 50. In the last row words 4 to 9 are 1 to 6; 7 and 8 are lost, and column A
// repeats the 1.
TEST(WriteBombings, RowsGetThePlanetNumberAndRepeatTheFirstP) {
  PartSetup setup;
  setup.report = Lines({
      "Battle at Vega",
      "   Bombings",
      "",
      " W   O   N   P   I   P   $   M   C",
      "Mutants Ants Vega 100 20 3.5 p8 10 2",
      // Fewer than nine words: the missing ones keep their blanks.
      "Mutants\tAnts Rigel 50 1",
      // Blanks only: a row, not the table's end.
      "   ",
      // Words past the ninth are dropped.
      "Mutants Ants Vega 1 2 3 4 5 6 7 8",
      "",
      "Incoming Groups",
  });
  setup.store = BombingStore();
  setup.setup = [](ReportContext& ctx) {
    // A leftover count of 7 would make the first step "|". The expected text starts with "/", so
    // the count must have been set back.
    ProgressPeer::SetSpinCount(ctx.Progress, 7);
  };
  const PartRun run = RunPart(setup, WriteBombings);
  EXPECT_EQ(Lines({
                "\t\tBombings",
                "",
                "W O # N P I P $ M C A",
                "Mutants Ants 1 Vega 100 20 3.5 p8 10 2 100 Wiped",
                "Mutants Ants 2 Rigel 50 1     50 Wiped",
                "  0         Wiped",
                "Mutants Ants 1 Vega 1 2 3 4 5 6 1 Wiped",
                "",
            }),
            run.output);
  // The count starts again for the bombings.
  ExpectPartRun("rows",
                {.console = "Bombings...  \b/\b-\b\\\b|\bdone.\n",
                 .next_line = "Incoming Groups"},
                run);
}

// Of the two empty lines the first becomes a row, with number 0 from the header record's empty
// name. The second ends the table and is used up, which leaves "after" as the next line.
TEST(WriteBombings, LineAfterTheColumnHeaderIsAlwaysARow) {
  PartSetup setup;
  setup.report = Lines({"Bombings", "WONPIP$MC", "", "", "after"});
  setup.store = BombingStore();
  ExpectPartRun("empty row",
                {.output = Lines({"\t\tBombings", "", "W O # N P I P $ M C A",
                                  "  0         Wiped", ""}),
                 .next_line = "after"},
                RunPart(setup, WriteBombings));
}

// Shows how much is already written at each stop. Without a title there is nothing, even though a
// column header is present. Without a column header the title and its empty line are out. With an
// unknown planet the Vega row and its one spinner step are out, because the lookup for Deneb fails
// before its row is written.
TEST(WriteBombings, MissingTitleColumnHeaderOrPlanet) {
  struct Case {
    const char* name;
    std::string report;
    int status;
    std::string output;
    std::string console;
  } cases[] = {
      {"no title", Lines({"Battle at Vega", "WONPIP$MC", "Vega"}), 0, "", ""},
      {"no column header", Lines({"Bombings", "W O N P", "", "x x Vega"}), 42,
       Lines({"\t\tBombings", ""}), "Bombings...  "},
      {"unknown planet",
       Lines({"Bombings", "WONPIP$MC", "Mutants Ants Vega 1",
              "Mutants Ants Deneb 1", ""}),
       202,
       Lines({"\t\tBombings", "", "W O # N P I P $ M C A",
              "Mutants Ants 1 Vega 1      1 Wiped"}),
       "Bombings...  \b/"},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report = c.report;
    setup.store = BombingStore();
    ExpectPartRun(
        c.name, {.status = c.status, .output = c.output, .console = c.console},
        RunPart(setup, WriteBombings));
  }
}

}  // namespace

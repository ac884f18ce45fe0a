/*
 * Checks how WriteShipsInProduction turns each row into a planet number, four copied words and two
 * zeros. The reports run against one small store, in which the planet is looked up by the row's
 * first word. The spinner starts at 5, so the console texts also show that the section continues
 * the count and steps once per written row.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "context/report_context.h"
#include "context_peers.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

// Record 17 is the planet named 17, record 3 is Vega.
std::vector<PlanetRecord> ProductionStore() {
  // Record 0 is the store's header record. With it in front, each planet pushed below lands at the
  // index that is its number.
  std::vector<PlanetRecord> store = {Planet(65000, 0, "", "", 200)};
  for (int n = 1; n <= 17; ++n) {
    store.push_back(Planet(n, n, "P" + std::to_string(n), "Mutants"));
  }
  // A name unlike its number shows that the output's first column comes from the store: "Vega"
  // must give 3.
  store[3].Name = "Vega";
  store[17].Name = "17";
  return store;
}

// The count goes on from 5.
void CountFromFive(ReportContext& ctx) {
  ProgressPeer::SetSpinCount(ctx.Progress, 5);
}

// The title matches despite its extra blanks, and the line before the column header is passed
// over. Words are written with single blanks between them, so the tab after Vega is not kept, and
// words after the fourth are dropped.
TEST(WriteShipsInProduction, RowsGetThePlanetNumberAndTwoZeros) {
  const PartRun run =
      RunPart({.report = Lines({
                   "  Ships  In Production",
                   "between",
                   " N   P   N   U",
                   "17 t1 2.5 0.3",
                   "17 t1 2.5",  // the missing fourth word leaves its blank
                   "Vega\tdrone   1 0.5 more words",
                   "",
                   "Your Groups",
               }),
               .store = ProductionStore(),
               .setup = CountFromFive},
              WriteShipsInProduction);
  EXPECT_EQ(Lines({
                "\t\tShips In Production",
                "",
                "# N S C P L M",
                "17 17 t1 2.5 0.3 0 0",
                "17 17 t1 2.5  0 0",
                "3 Vega drone 1 0.5 0 0",
                "",
            }),
            run.output);
  // The count goes on from where it stands.
  ExpectPartRun("rows",
                {.console = "Ships in production...  \b-\b\\\b|\bdone.\n",
                 .next_line = "Your Groups"},
                run);
}

// The empty line after the column header ends the table at once. It is written out but takes no
// spinner step, unlike the one that ends the routes.
TEST(WriteShipsInProduction, TableWithoutRowsLooksUpNothing) {
  // No store at all: a look-up would end the run.
  ExpectPartRun(
      "no rows",
      {.output = Lines({"\t\tShips In Production", "", "# N S C P L M", ""}),
       .console = "Ships in production...  \bdone.\n",
       .next_line = "next"},
      RunPart({.report = Lines({"Ships In Production", "NPNU", "", "next"}),
               .setup = CountFromFive},
              WriteShipsInProduction));
}

// The planet is looked up before its row is written, so the unknown Deneb leaves no partial line.
// Vega's row and its single spinner step remain from before the stop.
TEST(WriteShipsInProduction, MissingTitleColumnHeaderOrPlanet) {
  struct Case {
    const char* name;
    std::string report;
    int status;
    std::string output;
    std::string console;
  } cases[] = {
      {"no title", Lines({"Ships Production", "NPNU", "Vega a 1 1", ""}), 0, "",
       ""},
      // Unlike the routes, the title is written before the check.
      {"no column header", Lines({"ShipsInProduction", "N P U", "Vega", ""}),
       72, Lines({"\t\tShips In Production", ""}), "Ships in production...  "},
      {"unknown planet",
       Lines({"ShipsInProduction", "NPNU", "Vega a 1 1", "Deneb a 1 1", ""}),
       202,
       Lines({"\t\tShips In Production", "", "# N S C P L M",
              "3 Vega a 1 1 0 0"}),
       "Ships in production...  \b-"},
  };
  for (const Case& c : cases) {
    ExpectPartRun(
        c.name, {.status = c.status, .output = c.output, .console = c.console},
        RunPart({.report = c.report,
                 .store = ProductionStore(),
                 .setup = CountFromFive},
                WriteShipsInProduction));
  }
}

}  // namespace

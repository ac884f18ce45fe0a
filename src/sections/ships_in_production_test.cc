/*
 * Runs WriteShipsInProduction against a small planet store and compares the rewritten table,
 * console text, status and errors. RunProduction takes the store as a parameter, so a test can
 * pass an empty one. It reads one line after the section returns, to show that the table's closing
 * empty line was consumed.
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
  // The entry at index 0 keeps the place, so that each later planet's index equals its number.
  std::vector<PlanetRecord> store = {Planet(65000, 0, "", "", 200)};
  for (int n = 1; n <= 17; ++n) {
    store.push_back(Planet(n, n, "P" + std::to_string(n), "Mutants"));
  }
  store[3].Name = "Vega";
  store[17].Name = "17";
  return store;
}

struct ProductionRun {
  PartRun run;
  std::string next_line;
};

ProductionRun RunProduction(const std::string& report,
                            std::vector<PlanetRecord> store) {
  PartSetup setup;
  setup.report = report;
  setup.store = std::move(store);
  setup.setup = [](ReportContext& ctx) {
    // With 5 the next spinner signs are "-", "\" and "|", one for each row of the first test.
    ProgressPeer::SetSpinCount(ctx.progress, 5);
  };
  ProductionRun result;
  result.run = RunPart(setup, [&result](ReportContext& ctx) {
    WriteShipsInProduction(ctx);
    result.next_line = ctx.InputReport.ReadLine();
  });
  return result;
}

// The first column comes from the store and the second from the row: Vega is record 3, giving "3
// Vega". Tabs and runs of blanks between words become single blanks, and words after the fourth
// are dropped.
TEST(WriteShipsInProduction, RowsGetThePlanetNumberAndTwoZeros) {
  const ProductionRun r = RunProduction(
      Lines({
          "  Ships  In Production",
          "between",
          " N   P   N   U",
          "17 t1 2.5 0.3",
          "17 t1 2.5",  // the missing fourth word leaves its blank
          "Vega\tdrone   1 0.5 more words",
          "",
          "Your Groups",
      }),
      ProductionStore());
  EXPECT_EQ(0, r.run.status) << r.run.errors;
  EXPECT_EQ(Lines({
                "\t\tShips In Production",
                "",
                "# N S C P L M",
                "17 17 t1 2.5 0.3 0 0",
                "17 17 t1 2.5  0 0",
                "3 Vega drone 1 0.5 0 0",
                "",
            }),
            r.run.output);
  // The count goes on from where it stands.
  EXPECT_EQ("Ships in production...  \b-\b\\\b|\bdone.\n", r.run.console);
  EXPECT_EQ("Your Groups", r.next_line);
}

TEST(WriteShipsInProduction, TableWithoutRowsLooksUpNothing) {
  // No store at all: a look-up would end the run.
  const ProductionRun r =
      RunProduction(Lines({"Ships In Production", "NPNU", "", "next"}), {});
  EXPECT_EQ(0, r.run.status) << r.run.errors;
  EXPECT_EQ(Lines({"\t\tShips In Production", "", "# N S C P L M", ""}),
            r.run.output);
  // No spinner step is shown, because the empty line that ends this table is not handled as a row.
  EXPECT_EQ("Ships in production...  \bdone.\n", r.run.console);
  EXPECT_EQ("next", r.next_line);
}

// The failures differ in how much is already written. Without a title nothing appears, not even
// the progress label. With an unknown planet, Vega's row and its spinner step are out, while
// Deneb's look-up fails before its row is written.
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
    const ProductionRun r = RunProduction(c.report, ProductionStore());
    EXPECT_EQ(c.status, r.run.status) << "case " << c.name;
    EXPECT_EQ(c.output, r.run.output) << "case " << c.name;
    EXPECT_EQ(c.console, r.run.console) << "case " << c.name;
    // Successful cases expect no error text; the failing ones expect the message to carry the exit
    // status, such as "Problem #202".
    const std::string error =
        c.status == 0 ? "" : "Problem #" + std::to_string(c.status) + "\n";
    EXPECT_EQ(error, r.run.errors) << "case " << c.name;
  }
}

}  // namespace

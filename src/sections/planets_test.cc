/*
 * Runs WritePlanets over short reports and compares what it prints, what it shows on the console
 * and what it leaves in the planet store. A test fills a PartSetup with report lines, store
 * records and a callback that adjusts the context, hands it to RunPart and checks the resulting
 * PartRun. Output and store need separate checks, because an owned row both prints a line and
 * rewrites its planet's record. The lists of a report share one input position and one percentage,
 * so their order and the place where the input starts affect the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "context/report_context.h"
#include "context_peers.h"
#include "planet_lists_testing.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

using planet_lists_testing::ExpectStoredRecord;
using planet_lists_testing::Lines;
using planet_lists_testing::StoreOf;
using planet_lists_testing::UntouchedStoreBytes;

// The section writes this header itself, whatever spacing or columns the report's own header has.
// Owned and unidentified lists share it.
constexpr char kHeader[] =
    "  #  X   Y     N\t\t     S\t P   I   R  P   $  M  C  L";
constexpr char kUninhabitedHeader[] = "  #  X   Y     N\t\t     S\t   R  $  M";

// The stop of a row whose planet `planet` at `place` the store lacks, the
// row on the report's line `line` (from 1).
std::string MapIncorrectAt(int line, const std::string& planet,
                           const std::string& place) {
  // The row's line, name and place are put into the second line of the message: for 4, "1" and
  // "10,11" it reads "test.rep:4: planet 1 at 10,11 is not in the planet store".
  return "Map incorrect; try doing the same in a clean directory.\n"
         "kt2quor: test.rep:" +
         std::to_string(line) + ": planet " + planet + " at " + place +
         " is not in the planet store test.mkt, which belongs to another "
         "game or an earlier one; convert in a clean folder, or move "
         "test.mkt away\n";
}

// The planet is found by its coordinates, compared as numbers: a row named Vega at 100.5 200 still
// gets number 17, and so does one at 100.50 200.0. In the first case L is 20 + (100 - 20) / 4 =
// 40.00.
TEST(WriteOwnedList, RowsTakeTheirNumberAndStoreTheReportedDetails) {
  // Planet 17 at 100.5,200, last seen on turn 1; the rows come on turn 4.
  const PlanetRecord stored =
      Planet(100.5, 200, "17", "Mutants", 9, 9, 9, 9, 1, "p1");
  struct Case {
    const char* row;
    // S, R and L are printed from numbers with two decimals, while the other columns repeat the
    // row's words. So 12.5 becomes 12.50, but a P of 100 stays 100.
    const char* want_row;
    // These follow the order of the record, not of the row. The row gives S P I R, so 12.5 100 20
    // 3.1 is listed here as 12.5, 3.1, 100, 20.
    double size, resources, population, industry;
  } cases[] = {
      {"17 100.5 200 12.5 100 20 3.1 p8 10 0 5",
       "17  100.5 200 17 12.50 100 20 3.10 p8 10 0 5 40.00", 12.5, 3.1, 100,
       20},
      // Missing words leave their blanks and store 0.
      {"Vega 100.5 200", "17  100.5 200 Vega 0.00   0.00     0.00", 0, 0, 0, 0},
      // The same coordinates written otherwise; L of 0.625 rounds up.
      {"17 100.50 200.0 1 1 0.5 0 x 1 2 3",
       "17  100.50 200.0 17 1.00 1 0.5 0.00 x 1 2 3 0.63", 1, 0, 1, 0.5},
      // Population below industry pulls L down.
      {"17 100.5 200 3 0 8 2.125 y", "17  100.5 200 17 3.00 0 8 2.13 y    6.00",
       3, 2.125, 0, 8},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report =
        Lines({"Mutants Planets", "", "N X Y S P I R P $ M C", c.row, ""});
    setup.store = StoreOf({{17, stored}});
    // Only the turn is set. The progress step stays 0, which is why the console shows 0% again
    // after the row.
    setup.setup = [](ReportContext& ctx) { ctx.Turn = 4; };
    PartRun run = RunPart(setup, WritePlanets);
    ExpectPartRun(
        c.row,
        {.output = Lines({"\t\tMutants Planets", "", kHeader, c.want_row, ""}),
         .console = "Planets...  0%\b\b\b\b  0%\b\b\b\b done.\n"},
        run);
    // Starting from the stored record states that name, owner and "p1" must survive. The row's own
    // name and its "p8" are printed but not stored.
    PlanetRecord want = stored;
    want.Size = ToFloat48(c.size);
    want.Resources = ToFloat48(c.resources);
    want.Population = ToFloat48(c.population);
    want.Industry = ToFloat48(c.industry);
    want.SeenOnTurn = 4;
    ExpectStoredRecord(run, 17, want, std::string("case ") + c.row);
  }
}

// Five planet lists, the input standing after the first of them.
std::string FiveListsReport() {
  // The lists cover each way WriteList chooses by word 1. Planet 3 stands in two of them, first as
  // an owned row and then as an uninhabited one, so the second update is made on top of the first.
  return Lines({
      "Mutants Planets",  // before the input's position: not converted
      "",
      "N X Y S P I R P $ M C",
      "1 10 10 5 10 10 1",
      "",
      "Ants Planets",
      "a line before the column header",
      " N X Y S P I R P $ M C",
      "2 20 20 6 40 0 2 q",
      "",
      "Unidentified Planets",
      "",
      "N X Y",
      "4 40 40",
      "",
      "uninhabited Planets",  // word 1 is compared exactly: a race's list
      "",
      "N X Y S R",
      "3 30 30 1 1",
      "",
      "Uninhabited Planets",
      "",
      "N X Y S R",
      "3 30 30 2 2",
      "",
  });
}

// The output report the five lists make, the planet in none of them last.
std::string FiveListsOutput() {
  // Planet 4's row has only coordinates, so its 7.00 and 8.00 come from the store. The
  // "uninhabited" list is written as an owned one, with L = 0 + (1 - 0) / 4 = 0.25 for planet 3.
  return Lines({
      "\t\tAnts Planets",
      "",
      kHeader,
      "2  20 20 2 6.00 40 0 2.00 q    10.00",
      "",
      "\t\tUnidentyfied Planets",
      "",
      kHeader,
      "4  40 40 4 7.00 0 0 8.00 0 0 0 0 0 0",
      "",
      "\t\tuninhabited Planets",
      "",
      kHeader,
      "3  30 30 3 1.00 1  0.00     0.25",
      "",
      "\t\tUninhabited Planets",
      "",
      kUninhabitedHeader,
      "3  30 30  3  2.00  2.00 0 0",
      "",
      // Planet 1 was in no list converted on this turn.
      "\t\tMutants Planets",
      "",
      kHeader,
      "1 10.00 10.00 1 5.00 10.00 10.00 1.00 seen_on_1 0 0 0 0",
      "",
  });
}

TEST(WritePlanets, ListsInReportOrderFromWhereTheInputStands) {
  PartSetup setup;
  setup.report = FiveListsReport();
  // Skips the title, empty line, column header and row of the first list. Planet 1 is therefore
  // not updated and keeps turn 1 as the turn it was last seen.
  setup.skip_lines = 4;
  setup.store = StoreOf({
      {1, Planet(10, 10, "1", "Mutants", 5, 1, 10, 10, 1)},
      {2, Planet(20, 20, "2", "Ants", 1, 1, 1, 1, 1, "p2")},
      {3, Planet(30, 30, "3", "Uninhabited", 0, 0, 0, 0, 1)},
      {4, Planet(40, 40, "4", "Unidentified", 7, 8, 0, 0, 1)},
  });
  // One turn later than the stored records, so a record updated by this run can be told from one
  // left alone. NFlag is not set here, so the remembered planets are written after the lists.
  setup.setup = [](ReportContext& ctx) { ctx.Turn = 2; };
  PartRun run = RunPart(setup, WritePlanets);
  // The next line is the very first title, although the input started after it: the title search
  // that finds nothing more rewinds the input.
  ExpectPartRun("five lists",
                {.output = FiveListsOutput(), .next_line = "Mutants Planets"},
                run);
  ExpectStoredRecord(run, 2, Planet(20, 20, "2", "Ants", 6, 2, 40, 0, 2, "p2"),
                     "planet 2");
  // Size and resources are 2 from the last list, but the population of 1 comes from the owned row
  // before it: the uninhabited list does not clear it.
  ExpectStoredRecord(run, 3, Planet(30, 30, "3", "Uninhabited", 2, 2, 1, 0, 2),
                     "planet 3");
  // An unidentified row shows a planet without reporting details, so the record keeps even its old
  // turn, 1.
  ExpectStoredRecord(run, 4, Planet(40, 40, "4", "Unidentified", 7, 8, 0, 0, 1),
                     "planet 4");
}

// With NFlag set, WriteRememberedPlanets is not called either, so planet 1 must not appear after
// the three empty lists.
TEST(WritePlanets, ListsWithoutRowsWriteTheirFrameOnly) {
  // A planet at 0,0 would be found if the empty line were taken as a row.
  const auto store = StoreOf({{1, Planet(0, 0, "1", "Unidentified", 3, 3)}});
  PartSetup setup;
  setup.report = Lines({"Mutants Planets", "", "N X Y S P I R P $ M C", "",
                        "Uninhabited Planets", "", "N X Y S R", "",
                        "Unidentified Planets", "", "N X Y", ""});
  setup.store = store;
  setup.setup = [](ReportContext& ctx) {
    ctx.NFlag = true;  // would list every unidentified row
    // One counted row would show 100%, so a console without it proves that no row advanced the
    // progress.
    ctx.Progress.SetProgressStep(ToFloat48(100));
  };
  ExpectPartRun(
      "no rows",
      {.output = Lines({"\t\tMutants Planets", "", kHeader, "",
                        "\t\tUninhabited Planets", "", kUninhabitedHeader, "",
                        "\t\tUnidentyfied Planets", "", kHeader, ""}),
       .console = "Planets...  0%\b\b\b\b done.\n",
       .store_bytes = UntouchedStoreBytes(store)},
      RunPart(setup, WritePlanets));
}

// Three rows at a step of 100/3 give 33.3, 66.7 and 100, shown as 33%, 67% and 100%. With a step
// of 0 the percentage is still shown again for each row, but stays at 0%.
TEST(WritePlanets, PercentAdvancesPerPlanetRow) {
  const std::string report =
      Lines({"Mutants Planets", "", "N X Y S P I R P $ M C", "1 1 1", "2 2 2",
             "3 3 3", ""});
  const auto store = StoreOf({{1, Planet(1, 1, "1", "Mutants")},
                              {2, Planet(2, 2, "2", "Mutants")},
                              {3, Planet(3, 3, "3", "Mutants")}});
  struct Case {
    const char* name;
    // The share of one row in percent, which the section takes from the context and does not work
    // out from its own rows.
    long double step;
    const char* want_console;
  } cases[] = {
      // A store built on this run leaves the step at 0.
      {"built", 0,
       "Planets...  0%\b\b\b\b  0%\b\b\b\b  0%\b\b\b\b  0%"
       "\b\b\b\b done.\n"},
      {"checked", 100.0L / 3,
       "Planets...  0%\b\b\b\b 33%\b\b\b\b 67%"
       "\b\b\b\b100%\b\b\b\b done.\n"},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report = report;
    setup.store = store;
    setup.setup = [&c](ReportContext& ctx) {
      // The percentage is left at 50 to show that StartPercent begins again from 0. Without that,
      // the first row would reach 83%, not 33%.
      ctx.Progress.SetProgressStep(ToFloat48(c.step));
      // As the map check leaves it.
      ProgressPeer::SetProgressPercent(ctx.Progress, ToFloat48(50));
    };
    ExpectPartRun(c.name, {.console = c.want_console},
                  RunPart(setup, WritePlanets));
  }
}

// A missing column header stops the run before any output, since a list's head is written only
// once the header is found. An unknown planet stops it later, with title and header already
// written but no part of the row. In each case the console stays at 0% without "done." and the
// store's bytes do not change.
TEST(WritePlanets, BrokenListsStopTheRun) {
  // The planet at 10,10 is named 1, like the rows at 10,11 and 11,10 below. A matching name does
  // not help when the place differs.
  const auto store = StoreOf({{1, Planet(10, 10, "1", "Mutants", 5, 5)}});
  struct Case {
    const char* name;
    std::string report;
    int status;
    std::string errors;
    std::string output;
  } cases[] = {
      {"no column header", Lines({"Mutants Planets", "", "1 10 10", ""}), 107,
       "Problem #107\n"
       "kt2quor: test.rep:1: the title \"Mutants Planets\" is not followed "
       "by the planet list's column header \"N X Y ...\"; the report may be "
       "cut or edited: convert it whole, as the game sent it\n",
       ""},
      {"unknown owned planet",
       Lines({"Ants Planets", "", "N X Y", "1 10 11 5 5 5 5", ""}), 201,
       MapIncorrectAt(4, "1", "10,11"),
       Lines({"\t\tAnts Planets", "", kHeader})},
      // The header record at 65000,0 holds the space size, not a planet.
      {"header record's place",
       Lines({"Ants Planets", "", "N X Y", "0 65000 0 5 5 5 5", ""}), 201,
       MapIncorrectAt(4, "0", "65000,0"),
       Lines({"\t\tAnts Planets", "", kHeader})},
      {"unknown uninhabited planet",
       Lines({"Uninhabited Planets", "", "N X Y", "1 65000 0 9 9", ""}), 201,
       MapIncorrectAt(4, "1", "65000,0"),
       Lines({"\t\tUninhabited Planets", "", kUninhabitedHeader})},
      // Looked up even though its row would not be listed.
      {"unknown unidentified planet",
       Lines({"Unidentified Planets", "", "N X Y", "1 11 10", ""}), 201,
       MapIncorrectAt(4, "1", "11,10"),
       Lines({"\t\tUnidentyfied Planets", "", kHeader})},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report = c.report;
    setup.store = store;
    ExpectPartRun(c.name,
                  {.status = c.status,
                   .output = c.output,
                   .console = "Planets...  0%",
                   .errors = c.errors,
                   .store_bytes = UntouchedStoreBytes(store)},
                  RunPart(setup, WritePlanets));
  }
}

}  // namespace

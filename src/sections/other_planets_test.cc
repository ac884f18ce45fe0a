/*
 * Checks the lists of uninhabited, unidentified and remembered planets by running the whole
 * WritePlanets section on a prepared store. Each test sets the turn, which decides what counts as
 * remembered, and a progress step, which makes every written row visible as a percentage on the
 * console. The store is checked as well: uninhabited rows update their record, the other two lists
 * must leave its bytes alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "context/report_context.h"
#include "planet_lists_testing.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

using planet_lists_testing::ExpectStoredRecord;
using planet_lists_testing::Lines;
using planet_lists_testing::StoreOf;
using planet_lists_testing::UntouchedStoreBytes;

// Repeats kPlanetsColumnHeader of sections/planet_lists.h as a literal, so a change to one of them
// alone fails these tests.
constexpr char kHeader[] =
    "  #  X   Y     N\t\t     S\t P   I   R  P   $  M  C  L";
constexpr char kUninhabitedHeader[] = "  #  X   Y     N\t\t     S\t   R  $  M";

TEST(WriteUninhabitedList, StoredSizeAndResourcesOnlyGrow) {
  // Planet 5 at 10,20, stored with size 4 and resources 6.
  const PlanetRecord stored =
      Planet(10, 20, "5", "Uninhabited", 4, 6, 2, 1, 1, "p0");
  // Size and resources are compared one by one: with 4 and 6 stored, a row showing 3 and 7 gives 4
  // and 7. A row without these words changes neither. The planet is found by its coordinates, so
  // "Rigel" at "10.0 20" is still planet 5.
  struct Case {
    const char* row;
    const char* want_row;
    double size, resources;
  } cases[] = {
      {"5 10 20 3 7", "5  10 20  5  4.00  7.00 0 0", 4, 7},
      {"5 10 20", "5  10 20  5  4.00  6.00 0 0", 4, 6},
      {"Rigel 10.0 20 9.5 0.125 8 8", "5  10.0 20  Rigel  9.50  6.00 0 0", 9.5,
       6},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    // The title is rebuilt from its words 1 and 2.
    setup.report =
        Lines({"  Uninhabited   Planets", "", "N X Y S R", c.row, ""});
    setup.store = StoreOf({{5, stored}});
    setup.setup = [](ReportContext& ctx) {
      ctx.Turn = 7;
      ctx.Progress.SetProgressStep(ToFloat48(20));
    };
    PartRun run = RunPart(setup, WritePlanets);
    ExpectPartRun(c.row,
                  {.output = Lines({"\t\tUninhabited Planets", "",
                                    kUninhabitedHeader, c.want_row, ""}),
                   .console = "Planets...  0%\b\b\b\b 20%\b\b\b\b done.\n"},
                  run);
    // Apart from these three fields the record must stay as it was; even the name "Rigel" is
    // written to the list but not stored.
    PlanetRecord want = stored;
    want.Size = ToFloat48(c.size);
    want.Resources = ToFloat48(c.resources);
    want.SeenOnTurn = 7;
    ExpectStoredRecord(run, 5, want, std::string("case ") + c.row);
  }
}

TEST(WriteUnidentifiedList, ListsPlanetsTheStoreKnowsAsUnidentified) {
  struct Case {
    const char* owner;
    bool n_flag;
    bool listed;
  } cases[] = {
      {"Unidentified", false, true},  {"Ants", false, false},
      {"unidentified", false, false}, {"Uninhabited", false, false},
      {"Ants", true, true},
  };
  for (const Case& c : cases) {
    // Seen on this turn, so never among the remembered planets.
    const auto store =
        StoreOf({{5, Planet(10, 20, "5", c.owner, 4, 6, 1, 1, 3)}});
    PartSetup setup;
    setup.report = Lines({"Unidentified Planets", "", "N X Y", "5 10 20", ""});
    setup.store = store;
    setup.setup = [&c](ReportContext& ctx) {
      ctx.Turn = 3;
      ctx.NFlag = c.n_flag;
      ctx.Progress.SetProgressStep(ToFloat48(50));
    };
    // A row left out also leaves the percentage at 0, while the title, the column header and the
    // closing empty line are still written.
    const std::string row =
        c.listed ? Lines({"5  10 20 5 4.00 0 0 6.00 0 0 0 0 0 0"}) : "";
    ExpectPartRun(
        std::string(c.owner) + (c.n_flag ? " with N" : ""),
        {.output = Lines({"\t\tUnidentyfied Planets", "", kHeader}) + row +
                   Lines({""}),
         .console = c.listed ? "Planets...  0%\b\b\b\b 50%\b\b\b\b done.\n"
                             : "Planets...  0%\b\b\b\b done.\n",
         .store_bytes = UntouchedStoreBytes(store)},
        RunPart(setup, WritePlanets));
  }
}

TEST(WriteRememberedPlanets, OwnedPlanetsLastSeenBeforeThisTurn) {
  // The numbers given to Planet after the owner are size, resources, population, industry and the
  // turn last seen; the row shows resources after industry.
  PlanetRecord header = HeaderRecord(ToFloat48(200));
  header.Owner = "Mutants";  // header and filler never count as planets
  const auto store = StoreOf({
      {0, header},
      {1, header},
      {2, Planet(1, 2, "Home", "Mutants", 10, 2.5, 100, 20, 3, "p8")},
      {3, Planet(3, 3, "3", "Uninhabited", 1, 1, 0, 0, 1)},
      {4, Planet(4, 4, "4", "Unidentified", 1, 1, 0, 0, 1)},
      {5, Planet(5, 5, "5", "Mutants", 1, 1, 1, 1, 5)},
      {6, Planet(6, 6, "6", "Ants", 1, 1, 1, 1, 6)},
      {12, Planet(10, 20.5, "12", "Ants", 1, 0.5, 0, 0, 3)},
      {13, Planet(13, 0, "Far", "Mutants", 0, 0, 0, 0, 4)},
  });
  const std::map<int, std::string> rows = {
      {2, "2 1.00 2.00 Home 10.00 100.00 20.00 2.50 seen_on_3 0 0 0 0"},
      {12, "12 10.00 20.50 12 1.00 0.00 0.00 0.50 seen_on_3 0 0 0 0"},
      {13, "13 13.00 0.00 Far 0.00 0.00 0.00 0.00 seen_on_4 0 0 0 0"},
  };
  const std::map<int, std::string> owners = {
      {2, "Mutants"}, {12, "Ants"}, {13, "Mutants"}};
  // A planet is listed when its turn is below the report's: planet 13, seen on turn 4, appears on
  // turn 5 but not on turn 4. Planets 3 and 4 are old enough but have no race as owner.
  // WriteRememberedPlanets does not look at the N flag itself, so its caller has to skip it.
  struct Case {
    int turn;
    bool n_flag;
    std::vector<int> listed;
  } cases[] = {
      {5, false, {2, 12, 13}},
      {4, false, {2, 12}},
      {3, false, {}},
      {5, true, {}},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report = Lines({"a report without planet lists"});
    setup.store = store;
    setup.setup = [&c](ReportContext& ctx) {
      ctx.Turn = static_cast<std::int16_t>(c.turn);
      ctx.NFlag = c.n_flag;
      ctx.Progress.SetProgressStep(ToFloat48(10));
    };
    const std::string label =
        "turn " + std::to_string(c.turn) + (c.n_flag ? " with N" : "");
    std::string want_output;
    std::string want_console = "Planets...  0%";
    int percent = 0;
    // Numbers in `listed` must be ascending, as the lists come in record order, and each needs an
    // entry in `rows` and `owners`, since at() throws without one.
    for (int n : c.listed) {
      want_output += Lines(
          {"\t\t" + owners.at(n) + " Planets", "", kHeader, rows.at(n), ""});
      percent += 10;
      want_console += "\b\b\b\b " + std::to_string(percent) + "%";
    }
    want_console += "\b\b\b\b done.\n";
    ExpectPartRun(label,
                  {.output = want_output,
                   .console = want_console,
                   .store_bytes = UntouchedStoreBytes(store)},
                  RunPart(setup, WritePlanets));
  }
}

}  // namespace

/*
 * Runs WriteGroups on small reports and compares the tables, the console text, the status and
 * where the input stands afterwards. The first test varies the owner's column header, which
 * decides where the location fields of a row come from. The second checks which tables are taken
 * and what counts as a row, the last what stops the run.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "context/report_context.h"
#include "context_peers.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

constexpr char kOwnHeader[] =
    "G  #  T \t    D  W  S  C\tT\tQ  D\t\t    F\t\t\t    R\t   P\t  M  L";
constexpr char kOtherHeader[] = "#  T \t    D  W  S  C\tT\tQ  D\tP\t  M";

// The run's planet draw gives 0, 1, 2, ... modulo the planet count, so the
// second row of a table draws 1 and shows planet #2.
TEST(WriteGroups, OwnTableFollowsTheColumnHeadersFAndO) {
  // The orbit word, word 12 with an F column and word 11 without, goes under R; if it is empty or
  // a lone tab, the row is In_Orbit with "-" under F and R. Otherwise F shows word 12 when the
  // header has O, else the drawn planet. L is word 11 with F, else "-". So O without F turns "7
  // 12" into "12 7 0 0 - In_Space".
  struct Case {
    const char* header;
    const char* orbit_row;
    const char* want_orbit;
    const char* want_space;  // of the row "1 3 Cruiser 2 4 1.5 0 - 2 3 7 12"
    int planet_count;
  } cases[] = {
      // F and O: the orbit word is 12, L is word 11, word 12 shows twice.
      {"G # T D W S C T Q D F O", "2 1 Scout 1 0 1 0 - 1 1 5 ",
       "2 1 Scout 1 0 1 0 - 1 1 - - 0 0 5 In_Orbit",
       "1 3 Cruiser 2 4 1.5 0 - 2 3 12 12 0 0 7 In_Space", 3},
      // F without O: the drawn planet stands under F.
      {"G  #  T  D  W  S  C  T  Q  D  F  R", "2 1 Scout 1 0 1 0 - 1 1 5",
       "2 1 Scout 1 0 1 0 - 1 1 - - 0 0 5 In_Orbit",
       "1 3 Cruiser 2 4 1.5 0 - 2 3 #2 12 0 0 7 In_Space", 3},
      // O without F: the orbit word is 11 and L is "-".
      {"G # T D W S C T Q D R O", "2 1 Scout 1 0 1 0 - 1 1",
       "2 1 Scout 1 0 1 0 - 1 1 - - 0 0 - In_Orbit",
       "1 3 Cruiser 2 4 1.5 0 - 2 3 12 7 0 0 - In_Space", 3},
      // Neither; a trailing tab is the orbit word and means in orbit.
      {"G\t#\tT D W S C T Q D R", "2 1 Scout 1 0 1 0 - 1 1\t",
       "2 1 Scout 1 0 1 0 - 1 1 - - 0 0 - In_Orbit",
       "1 3 Cruiser 2 4 1.5 0 - 2 3 #2 7 0 0 - In_Space", 3},
      // No planets: the draw gives 0 and the number 1.
      {"G # T D W S C T Q D R", "2 1 Scout 1 0 1 0 - 1 1",
       "2 1 Scout 1 0 1 0 - 1 1 - - 0 0 - In_Orbit",
       "1 3 Cruiser 2 4 1.5 0 - 2 3 #1 7 0 0 - In_Space", 0},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    // A planet list title has to precede the groups, or WriteGroups stops with status 108. The
    // orbit row uses up draw 0, which leaves draw 1 to the Cruiser row.
    setup.report =
        Lines({"Mutants Planets", "", "N X Y", "", "Your Groups", c.header,
               c.orbit_row, "1 3 Cruiser 2 4 1.5 0 - 2 3 7 12", ""});
    const int planet_count = c.planet_count;
    setup.setup = [planet_count](ReportContext& ctx) {
      ctx.PlanetCount = static_cast<std::int16_t>(planet_count);
    };
    ExpectPartRun(c.header,
                  {.output = Lines({"\t\tYour Groups", "", kOwnHeader,
                                    c.want_orbit, c.want_space, ""}),
                   .console = "Groups...  \b/\b-\b2 groups found. Done.\n"},
                  RunPart(setup, WriteGroups));
  }
}

TEST(WriteGroups, TablesAfterThePlanetListsInReportOrder) {
  PartSetup setup;
  setup.report = Lines({
      "Ants Groups",  // a battle's table, before the planet lists
      "#  T  D  W  S  C  T  Q  D",
      "1 Drone 1 1 1 0 0 Vega 1",
      "",
      "Uninhabited Planets",
      "",
      "Your Groups",
      "G # T D W S C T Q D R",
      "",  // always a row
      "",
      "Ants Groups",
      "#  T  D  W  S  C  T  Q  D",
      "4 Scout 0 0 1 0 0 Vega 1 and more words",
      "3 Drone\t2 1 1 0 0  -  3 ",
      "",
      "Bees Groups",
      "a line before the column header",
      "  # T D W S",
      "",
      "",
      "end",
  });
  const PartRun run = RunPart(setup, [](ReportContext& ctx) {
    ctx.PlanetCount = 5;
    ProgressPeer::SetSpinCount(ctx.Progress, 9);
    WriteGroups(ctx);
  });
  // The empty own row still gives ten empty words, each with its blank, before the location
  // fields. Rows of other races keep their text as read, tabs and trailing blanks included, and
  // gain " 0 0" for P and M.
  EXPECT_EQ(Lines({
                "\t\tYour Groups",
                "",
                kOwnHeader,
                "          - - 0 0 - In_Orbit",
                "",
                "\t\tAnts Groups",
                "",
                kOtherHeader,
                "4 Scout 0 0 1 0 0 Vega 1 and more words 0 0",
                "3 Drone\t2 1 1 0 0  -  3  0 0",
                "",
                "\t\tBees Groups",
                "",
                kOtherHeader,
                " 0 0",
                "",
            }),
            run.output);
  // Four rows are counted: one own, two of the Ants and the empty one of the Bees. The search for
  // a further table fails and rewinds the input to the battle's title.
  ExpectPartRun("four tables",
                {.console = "Groups...  \b/\b-\b\\\b|\b4 groups found. Done.\n",
                 .next_line = "Ants Groups"},
                run);
}

TEST(WriteGroups, MissingPlanetsLineOrColumnHeader) {
  // An empty console means the run stopped before the spinner started, "Groups...  " alone that a
  // title lacked its column header. No title is written in either case, and "Planets:" does not
  // pass for a planet list.
  struct Case {
    const char* name;
    std::string report;
    int status;
    std::string output;
    std::string console;
  } cases[] = {
      {"no planet list before the groups",
       Lines({"Your Groups", "G # T D W S", "1 1 Drone", "", "Planets:"}), 108,
       "", ""},
      {"own table without its column header",
       Lines({"Mutants Planets", "Your Groups", "# T D W S", "1 Drone", ""}),
       108, "", "Groups...  "},
      {"other race under the owner's column header",
       Lines(
           {"Mutants Planets", "Ants Groups", "G # T D W S", "1 1 Drone", ""}),
       108, "", "Groups...  "},
      {"no group table", Lines({"Mutants Planets", "", "Groups:"}), 0, "",
       "Groups...  \b0 groups found. Done.\n"},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report = c.report;
    ExpectPartRun(
        c.name, {.status = c.status, .output = c.output, .console = c.console},
        RunPart(setup, WriteGroups));
  }
}

}  // namespace

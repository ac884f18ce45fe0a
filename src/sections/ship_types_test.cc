#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "context/report_context.h"
#include "context_peers.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

TEST(WriteShipTypes, EveryTableAfterThePlayersWithItsM) {
  PartSetup setup;
  setup.report = Lines({
      "Mutants Ship Types",  // before the players table: stays out
      "N D A W S C", "Old 1 1 1 1 1", "", "Status of Players",
      "Your Ship Types", "not copied", "   N   D   A   W   S   C",
      "Drone 1 1 1 1 0", "Cruiser\t10.5 3 2 4.25 0  ", "", "Ants Ship Types",
      "N D A W S C",
      // The line after the column header is a row even when empty.
      "", "Spy 1 0 0 0 0", "",
      "Ship Types ",  // ends in a blank: no title
      "Bees Ship Types", "N D A W S C",
      "Probe 0 0 0 1 0",  // the end of the input ends the table
  });
  setup.skip_lines = 5;
  setup.setup = [](ReportContext& ctx) {
    ProgressPeer::SetSpinCount(ctx.Progress, 9);
  };
  const PartRun run = RunPart(setup, WriteShipTypes);
  EXPECT_EQ(Lines({
                "Your Ship Types",
                "",
                "   N   D   A   W   S   C M",
                "Drone 1 1 1 1 0 3.00",
                "Cruiser\t10.5 3 2 4.25 0   18.75",
                "",
                "Ants Ship Types",
                "",
                "N D A W S C M",
                " 0.00",
                "Spy 1 0 0 0 0 1.00",
                "",
                "Bees Ship Types",
                "",
                "N D A W S C M",
                "Probe 0 0 0 1 0 1.00",
                "",
            }),
            run.output);
  // The count starts again and the input is rewound for the battles.
  ExpectPartRun("three tables",
                {.console = "Ship types...  \b/\b-\b\\\b|\b/\bdone.\n",
                 .next_line = "Mutants Ship Types"},
                run);
  EXPECT_EQ(0, run.spin_count);
}

// M = D + W + S + C + (W / 2) * (A - 1), with A a whole number.
TEST(WriteShipTypes, MassOfARow) {
  struct Case {
    std::string row;
    std::string output;
  } cases[] = {
      {"Drone 1 1 1 1 0", "Drone 1 1 1 1 0 3.00"},
      {"Cruiser 10.5 3 2 4.25 0", "Cruiser 10.5 3 2 4.25 0 18.75"},
      {"Freighter 2 0 0 1.5 3", "Freighter 2 0 0 1.5 3 6.50"},
      // A word 3 that is not a whole number counts as A = 0.
      {"Gun 1 1.00 2 1 1", "Gun 1 1.00 2 1 1 4.00"},
      {"Neg 1 -1 2 0 0", "Neg 1 -1 2 0 0 1.00"},
      {"Half 0.125 0 0 0 0", "Half 0.125 0 0 0 0 0.13"},
      {"Words x y z w v", "Words x y z w v 0.00"},
      {"Short", "Short 0.00"},
      // A - 1 of the smallest A does not wrap around to a large positive.
      {"Big 0 -2147483648 2 0 0", "Big 0 -2147483648 2 0 0 -2147483647.00"},
      // The row with M appended is cut at 255 characters.
      {"Drone 1 1 1 1 0" + std::string(238, ' '),
       "Drone 1 1 1 1 0" + std::string(239, ' ') + "3"},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report = Lines({"Your Ship Types", "NDAWSC", c.row, ""});
    ExpectPartRun(
        c.row,
        {.output = Lines({"Your Ship Types", "", "NDAWSC M", c.output, ""})},
        RunPart(setup, WriteShipTypes));
  }
}

TEST(WriteShipTypes, NoTableColumnHeaderMissingOverflow) {
  struct Case {
    const char* name;
    std::string report;
    int status;
    std::string output;
    std::string console;
    std::string errors;
  } cases[] = {
      {"no title", Lines({"Ship Types:", "NDAWSC", "A 1 1 1 1 1", ""}), 0, "",
       "Ship types...  \bdone.\n", ""},
      {"no column header", Lines({"Your Ship Types", "N D W S C", "A 1 1 1 1"}),
       104, Lines({"Your Ship Types"}), "Ship types...  ",
       "Problem #104\n"
       "kt2quor: test.rep:1: the title \"Your Ship Types\" is not followed by "
       "the ship types table's column header \"N D A W S C\"; the report may "
       "be cut or edited: convert it whole, as the game sent it\n"},
      {"mass too large",
       Lines({"Your Ship Types", "NDAWSC", "Fat 1 1 1 1 1",
              "Huge 0 2000000000 1e38 0 0"}),
       205, Lines({"Your Ship Types", "", "NDAWSC M", "Fat 1 1 1 1 1 4.00"}),
       "Ship types...  \b/", "Floating point overflow\n"},
  };
  for (const Case& c : cases) {
    ExpectPartRun(c.name,
                  {.status = c.status,
                   .output = c.output,
                   .console = c.console,
                   .errors = c.errors},
                  RunPart({.report = c.report}, WriteShipTypes));
  }
}

}  // namespace

/*
 * Runs WriteStatusOfPlayers on small reports and compares what it writes, or the status it stops
 * with. PlayersSetup turns a report, a race and a count into a PartSetup, RunPart runs the section
 * on it, and ExpectPartRun compares the outcome. The count decides how many rows are read, so it
 * has to match the report text wherever the table is found.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "context/report_context.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

// PlayerCount as the driver's pre-scan gives it: the rows plus one.
PartSetup PlayersSetup(const std::string& report, const char* race,
                       int players) {
  PartSetup setup;
  setup.report = report;
  // The input starts past a title in the first two lines, so the table is found only by a search
  // from the top.
  setup.skip_lines = 2;
  // Runs after this function has returned, so race and players are captured by copy.
  setup.setup = [race, players](ReportContext& ctx) {
    ctx.RaceName = race;
    ctx.PlayerCount = static_cast<std::int16_t>(players);
  };
  return setup;
}

TEST(WriteStatusOfPlayers, VotesOfTheRaceAndTheTotal) {
  // P is word 6: 1250.00 / 1000 gives 1.25 and 250.40 / 1000 gives 0.2504, together 1.5004,
  // written as 1.50. The Mutants row has no R, yet gets " -" as the reporting race.
  const PartRun run =
      RunPart(PlayersSetup(Lines({
                               "Orvane 3.5 test Turn 12 Report for Mutants",
                               "  Status   of Players",
                               " N    D    W    S    C    P       I       #  R",
                               "Mutants 3.10 1.00 1.00 0.00 1250.00 1000.00 12",
                               "Ants  2.00\t1.00 1.00 0.00 250.40 200.00 3 War",
                               "",
                               "Your Ship Types",
                           }),
                           "Mutants", 3),
              WriteStatusOfPlayers);
  EXPECT_EQ(Lines({
                "\t\tYour vote:",
                "",
                "R   V",
                "Mutants 1.25",
                "",
                "\t\tStatus of Players (total 1.50 votes)",
                "",
                " N    D    W    S    C    P       I       #  R V",
                "Mutants\t3.10 1.00 1.00 0.00 1250.00 1000.00 12  - 1.25",
                "Ants\t2.00 1.00 1.00 0.00 250.40 200.00 3 War 0.25",
                "Unidentyfied  0 0 0 0 0 0 0 War 0",
                "",
            }),
            run.output);
  // The ship types go on after the rows.
  ExpectPartRun("votes",
                {.console = "Status of Players... done.\n", .next_line = ""},
                run);
}

TEST(WriteStatusOfPlayers, RowsWithoutTheRaceShortRowsLongRows) {
  // In the second case 0.125 is written as 0.13 and 0.124 as 0.12, while the total 0.249 becomes
  // 0.25. In the third the total adds both rows, 1 + 3, but the race's own vote is replaced, not
  // added.
  struct Case {
    const char* name;
    const char* race;
    int players;
    std::string rows;
    std::string output;
  } cases[] = {
      {"no rows", "Mutants", 1, "",
       Lines({"\t\tYour vote:", "", "R   V", "Mutants 0.00", "",
              "\t\tStatus of Players (total 0.00 votes)", "", "NDWSCPI#R V",
              "Unidentyfied  0 0 0 0 0 0 0 War 0", ""})},
      // Halves round away from zero; a missing R leaves two blanks; words
      // after the ninth are dropped; a P that is no number counts 0.
      {"race not listed", "Mutants", 4,
       Lines({"Ants 1 1 1 1 125 1 3", "Bees 1 1 1 1 124 1 4 Peace more words",
              "Cats 1 1 1 1 many 1 5 War"}),
       Lines({"\t\tYour vote:", "", "R   V", "Mutants 0.00", "",
              "\t\tStatus of Players (total 0.25 votes)", "", "NDWSCPI#R V",
              "Ants\t1 1 1 1 125 1 3  0.13", "Bees\t1 1 1 1 124 1 4 Peace 0.12",
              "Cats\t1 1 1 1 many 1 5 War 0.00",
              "Unidentyfied  0 0 0 0 0 0 0 War 0", ""})},
      {"the race's last row counts", "Mutants", 3,
       Lines({"Mutants 1 1 1 1 1000 1 1 x", "Mutants 1 1 1 1 3000 1 2"}),
       Lines({"\t\tYour vote:", "", "R   V", "Mutants 3.00", "",
              "\t\tStatus of Players (total 4.00 votes)", "", "NDWSCPI#R V",
              "Mutants\t1 1 1 1 1000 1 1  - 1.00",
              "Mutants\t1 1 1 1 3000 1 2  - 3.00",
              "Unidentyfied  0 0 0 0 0 0 0 War 0", ""})},
  };
  for (const Case& c : cases) {
    // An empty line follows the rows, but the count ends the reading: with 1, no row is read.
    ExpectPartRun(
        c.name, {.output = c.output},
        RunPart(PlayersSetup(
                    Lines({"Status of Players", "NDWSCPI#R"}) + c.rows + "\r\n",
                    c.race, c.players),
                WriteStatusOfPlayers));
  }
}

// The first report has the columns without a title, the second a column line without "#". Both
// stop before any output, because the table is searched before the vote lines are written.
TEST(WriteStatusOfPlayers, MissingTitleOrColumnHeader) {
  const std::string reports[] = {
      Lines({"Orvane 3.5 g Turn 1 Report for Mutants", "N D W S C P I # R"}),
      Lines({"Status of Players", "N D W S C P I R", "Ants 1"}),
  };
  for (const std::string& report : reports) {
    ExpectPartRun(
        report, {.status = 103, .output = ""},
        RunPart(PlayersSetup(report, "Mutants", 2), WriteStatusOfPlayers));
  }
}

}  // namespace

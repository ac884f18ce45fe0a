/*
 * Runs WriteBattles over short reports and checks the text it writes, the console text, the stop
 * status and the line the input stands at afterwards. A PartSetup carries the report, the planet
 * store and changes to the context; RunPart gives back a PartRun, which ExpectPartRun compares
 * with the fields the test names. An output or console text left unnamed there is not compared, so
 * some tests look at the run directly afterwards.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "context/report_context.h"
#include "context_peers.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

// Vega is planet 2 and Rigel planet 5; record 0 is the header record.
std::vector<PlanetRecord> BattleStore() {
  // Each planet stands at the index equal to its number, so the fillers between Vega and Rigel are
  // what makes the second heading read (#5).
  return {Planet(65000, 0, "", "", 200),   Planet(1, 1, "1", "Ants"),
          Planet(2, 2, "Vega", "Mutants"), Planet(3, 3, "3", "Ants"),
          Planet(4, 4, "4", "Ants"),       Planet(5, 5, "Rigel", "Ants")};
}

// Two battles, the bombings after them.
std::string TwoBattles() {
  // The lines are chosen by the branch they take. The sentence inside the Vega battle begins with
  // no number and matches no table line, so it is left out of the output, yet its third word keeps
  // the battle open. "Bombings" is a single word and ends the battles, so the line after it is
  // never converted.
  return Lines({
      "Orvane report header stands first",
      "Battle at Vega",
      "",
      "Your Groups",
      "#  T  D  W  S  C  T  Q  D",
      // W above 0 and ships left: fires.
      "3 Cruiser 1.5 4 2 0 3 Vega 2",
      "",
      "Ants Groups",
      "#  T  D  W  S  C  T  Q  D",
      // A row whose word 4 is "W": copied, then copied as a row; it lost a
      // ship without firing.
      "2 Drone 1 W 0 0 0 Vega 1",
      "a line of text inside the battle",
      "",
      "Battle at Rigel",
      "Ants Groups",
      " #  T  D  W  S  C  T  Q  D",
      // Nobody fires here: the firing names stay those of Vega.
      "4 Scout 0 0 1 0 0 Rigel 1",
      // Ships left not below the ships: changes no name.
      "1 Probe 0 0 1 0 0 Rigel 1",
      "",
      "Bombings",
      "after the battles",
  });
}

// Traces the protocol names through both battles. The Cruiser has W 4 and 2 ships left, so it
// fires, and its own loss from 3 to 2 is not noted. The Drone's "W" is no number above 0 and it
// falls from 2 to 1, so it is the target. At Rigel the Scout falls from 4 to 1 and replaces the
// Drone, while the Cruiser stays as the firing type.
TEST(WriteBattles, CopiesTablesMarksRowsAndClosesEachBattleWithItsProtocol) {
  PartSetup setup;
  setup.report = TwoBattles();
  setup.store = BattleStore();
  setup.setup = [](ReportContext& ctx) {
    // "Your Groups" names no race, so the protocol can say "Mutants" for the Cruiser only through
    // this field.
    ctx.RaceName = "Mutants";
    ProgressPeer::SetSpinCount(ctx.Progress, 2);  // the battles go on counting
  };
  const PartRun run = RunPart(setup, WriteBattles);
  // The input at its first line for the bombings, the count at 0.
  ExpectPartRun("two battles",
                {.output = Lines({
                     "\t\tBattle at (#2) Vega",
                     "",
                     "Your Groups",
                     "#  T  D  W  S  C  T  Q  D",
                     "3 Cruiser 1.5 4 2 0 3 Vega 2 In_Battle",
                     "",
                     "Ants Groups",
                     "#  T  D  W  S  C  T  Q  D",
                     "2 Drone 1 W 0 0 0 Vega 1",
                     "2 Drone 1 W 0 0 0 Vega 1 In_Battle",
                     "",
                     "\t\tBattle Protocol",
                     "",
                     "Mutants Cruiser fires on Ants Drone : Destroyed",
                     "",
                     "\t\tBattle at (#5) Rigel",
                     "Ants Groups",
                     " #  T  D  W  S  C  T  Q  D",
                     "4 Scout 0 0 1 0 0 Rigel 1 In_Battle",
                     "1 Probe 0 0 1 0 0 Rigel 1 In_Battle",
                     "",
                     "\t\tBattle Protocol",
                     "",
                     "Mutants Cruiser fires on Ants Scout : Destroyed",
                     "",
                 }),
                 .console = "Battles...  \b\\\b|\b/\b-\bdone.\n",
                 .next_line = "Orvane report header stands first"},
                run);
  EXPECT_EQ(0, run.spin_count);
}

// The input may stop at any point of a battle, and the protocol must still be written and the
// input rewound. The row in the last case keeps its 1 ship and has W 0, so it is marked In_Battle
// but puts no name into the protocol.
TEST(WriteBattles, EndOfTheInputClosesTheOpenBattle) {
  // Before any row has counted, the protocol's four names are empty.
  const std::string empty_protocol =
      Lines({"\t\tBattle Protocol", "", "  fires on   : Destroyed", ""});
  struct Case {
    const char* name;
    std::string report;
    std::string want;
  } cases[] = {
      {"battle line last", Lines({"Battle at Vega"}),
       Lines({"\t\tBattle at (#2) Vega"}) + empty_protocol},
      {"inside a table", Lines({"Battle at Vega", "", "Ants Groups"}),
       Lines({"\t\tBattle at (#2) Vega", "", "Ants Groups"}) + empty_protocol},
      {"empty line last", Lines({"Battle at Vega", "Ants Groups", ""}),
       Lines({"\t\tBattle at (#2) Vega", "Ants Groups", ""}) + empty_protocol},
      {"no line end", "Battle at Vega\r\n1 Drone 0 0 0 0 0 Vega 1",
       Lines(
           {"\t\tBattle at (#2) Vega", "1 Drone 0 0 0 0 0 Vega 1 In_Battle"}) +
           empty_protocol},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report = c.report;
    setup.store = BattleStore();
    const PartRun run = RunPart(setup, WriteBattles);
    // The next line is the battle line again, although the conversion had read to the end of the
    // input.
    ExpectPartRun(c.name, {.output = c.want, .next_line = "Battle at Vega"},
                  run);
    // The number of spinner steps differs between the cases, one for the Drone row and none
    // elsewhere, so just the twelve characters of the start text and the closing text are checked.
    EXPECT_EQ("Battles...  ", run.console.substr(0, 12)) << "case " << c.name;
    EXPECT_TRUE(run.console.ends_with("\bdone.\n")) << "case " << c.name;
  }
}

// Puts one line between two battles and sees whether the second is still reached.
TEST(WriteBattles, OnlyALineOfOneOrTwoWordsEndsTheBattles) {
  struct Case {
    const char* line;
    bool ends;
  } cases[] = {
      {"Bombings", true},
      {"Two words", true},
      // Trailing blanks make a third word.
      {"Two words ", false},
      {"Two words\t", false},
      {"   ", false},
      {"three words here", false},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report =
        Lines({"Battle at Vega", c.line, "Battle at Rigel", "Bombings"});
    setup.store = BattleStore();
    const PartRun run = RunPart(setup, WriteBattles);
    ExpectPartRun(c.line, {}, run);
    // Rigel can get into the output only through its battle heading, since the "Battle at" line
    // itself is not copied. Finding the name therefore means that the line in between did not end
    // the battles.
    EXPECT_EQ(!c.ends, run.output.find("Rigel") != std::string::npos)
        << "case " << c.line;
  }
}

TEST(WriteBattles, NoBattleWritesNothingAndRewinds) {
  PartSetup setup;
  setup.report = Lines({"first", "Bombings", "", "W O N P I P $ M C"});
  // Starts the input away from the top, so that "first" as the next line proves the rewind.
  setup.skip_lines = 2;
  ExpectPartRun("no battle",
                {.output = "", .console = "", .next_line = "first"},
                RunPart(setup, WriteBattles));
}

// The planet number is looked up before the heading is written, so the run stops with no output,
// and the console text lacks its "done.".
TEST(WriteBattles, PlanetNotInTheStoreEndsTheRun) {
  PartSetup setup;
  setup.report = Lines({"Battle at Nowhere", "", "Bombings"});
  setup.store = BattleStore();
  ExpectPartRun("unknown planet",
                {.status = 202, .output = "", .console = "Battles...  "},
                RunPart(setup, WriteBattles));
}

}  // namespace

/*
 * Runs WriteHeader with different names and counts in the context and checks the five lines it
 * writes, its console line and that it leaves the input where it stood.
 */
#include <gtest/gtest.h>

#include <string>

#include "context/report_context.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

TEST(WriteHeader, NamesTheGameAndGivesTheCounts) {
  // The numbers are cast to 16 bits for the context, so a new case must stay within that range.
  // Negative values are printed with their sign.
  struct Case {
    const char* race;
    const char* game;
    int turn;
    int map_size;
    int planets;
    int players;
    std::string line1;
    std::string line4;
  } cases[] = {
      {"Mutants", "test", 12, 210, 500, 8,
       "\tMutants Report for Orvane QUOR test Turn 12 Dez comz adnaznachna",
       "\t\t\tSize: 210  Planets: 500  Players: 8"},
      {"Ant", "g", 0, 10, 0, 1,
       "\tAnt Report for Orvane QUOR g Turn 0 Dez comz adnaznachna",
       "\t\t\tSize: 10  Planets: 0  Players: 1"},
      {"X", "g", -3, -4, 0, 0,
       "\tX Report for Orvane QUOR g Turn -3 Dez comz adnaznachna",
       "\t\t\tSize: -4  Planets: 0  Players: 0"},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report = "Status of Players\r\n";
    // Skipping the only line puts the input at its end, so a rewind inside WriteHeader would turn
    // AtEnd() false.
    setup.skip_lines = 1;
    setup.setup = [&c](ReportContext& ctx) {
      ctx.RaceName = c.race;
      ctx.GameName = c.game;
      ctx.Turn = static_cast<std::int16_t>(c.turn);
      ctx.MapSize = static_cast<std::int16_t>(c.map_size);
      ctx.PlanetCount = static_cast<std::int16_t>(c.planets);
      ctx.PlayerCount = static_cast<std::int16_t>(c.players);
    };
    bool at_end = false;
    const PartRun run = RunPart(setup, [&at_end](ReportContext& ctx) {
      WriteHeader(ctx);
      at_end = ctx.InputReport.AtEnd();
    });
    // Report lines end in "\r\n", the console line in a bare "\n".
    ExpectPartRun(
        c.race,
        {.output = c.line1 + "\r\n" +
                   "\t\tOrvane QUOR version 3.xx convertion by Oskvel\r\n" +
                   "\r\n" + c.line4 + "\r\n\r\n",
         .console = "Header... done.\n"},
        run);
    EXPECT_TRUE(at_end) << "case " << c.race << ": the input was moved";
  }
}

}  // namespace

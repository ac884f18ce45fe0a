/*
 * Runs WriteBroadcast over a table of short reports and compares the copied message block and the
 * console text. Each case is a whole report with the output it must give, so a new case needs only
 * a new entry. The cases cover which title is chosen, what is dropped after it and what ends the
 * block.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "context/report_context.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

// Stands before the title in each report and must not turn up in the output, as copying begins at
// the title.
constexpr char kHeader[] = "Orvane 3.5 g Turn 4 Report for Mutants";

// The two titles are matched differently. "ORDERS RECEIVED:" opens a block despite its colon, but
// "Status of Players:" does not close one. Spacing is ignored in both comparisons and kept in the
// copy, as "   GLOBAL  Messages" shows. An orders title inside a global message is plain text and
// is copied.
TEST(WriteBroadcast, CopiesTheBlockUpToThePlayersTitle) {
  struct Case {
    const char* name;
    std::string report;
    std::string output;
  } cases[] = {
      {"no title", Lines({kHeader, "Status of Players", "N D W S C P I # R"}),
       ""},
      {"one empty line after the title is skipped",
       Lines({kHeader, "   GLOBAL  Messages", "", "Ants:\tpeace", "  to all ",
              "", "last", "Status of Players", "after"}),
       Lines({"\t\t\tBroadcast Message", "", "   GLOBAL  Messages",
              "Ants:\tpeace", "  to all ", "", "last"})},
      {"a line of blanks counts as empty, but only one line is skipped",
       Lines(
           {kHeader, "GLOBAL Messages", " \t ", "", "x", "Status of Players"}),
       Lines({"\t\t\tBroadcast Message", "", "GLOBAL Messages", "", "x"})},
      {"orders received when there are no global messages",
       Lines({kHeader, "ORDERS RECEIVED:", "move 1", "Status of Players"}),
       Lines({"\t\t\tBroadcast Message", "", "ORDERS RECEIVED:", "move 1"})},
      {"global messages first, wherever the orders stand",
       Lines({kHeader, "ORDERS RECEIVED", "move 1", "GLOBAL Messages", "hi",
              "ORDERS RECEIVED", "move 2", "Status of Players"}),
       Lines({"\t\t\tBroadcast Message", "", "GLOBAL Messages", "hi",
              "ORDERS RECEIVED", "move 2"})},
      {"title right before the players title",
       Lines({kHeader, "GLOBAL Messages", "Status of Players"}),
       Lines({"\t\t\tBroadcast Message", "", "GLOBAL Messages"})},
      {"only the whole visible text ends the block",
       Lines({kHeader, "GLOBAL Messages",
              "Status of Players:", "Status of Players (continued)",
              "\tStatus  of Players\t", "not copied"}),
       Lines({"\t\t\tBroadcast Message", "", "GLOBAL Messages",
              "Status of Players:", "Status of Players (continued)"})},
      // Without a players title after it the block runs to the end of the
      // input, and nothing is written past it.
      {"block to the end of the input",
       Lines({kHeader, "Status of Players", "GLOBAL Messages", "", "a", ""}),
       Lines({"\t\t\tBroadcast Message", "", "GLOBAL Messages", "a", ""})},
      {"title on the last line",
       Lines({kHeader, "Status of Players", "GLOBAL Messages"}),
       Lines({"\t\t\tBroadcast Message", "", "GLOBAL Messages"})},
      {"title and one empty line at the end",
       Lines({kHeader, "Status of Players", "GLOBAL Messages", ""}),
       Lines({"\t\t\tBroadcast Message", "", "GLOBAL Messages"})},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report = c.report;
    // The block is searched from the top, wherever the input stands.
    setup.skip_lines = 3;
    // The console text is the same in all cases, even without a message, because it is printed
    // before the search. In the case "title on the last line" the three skipped lines are the
    // whole report, so the title is found only if the search goes back to the top.
    ExpectPartRun(
        c.name, {.output = c.output, .console = "Broadcast message... done.\n"},
        RunPart(setup, WriteBroadcast));
  }
}

}  // namespace

/*
 * Runs WriteIncomingGroups on reports with a full, an empty and an unfinished table, without the
 * title ahead, and without a valid column header. Each run starts with a spin count of 9, which
 * shows whether the section starts its own count.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "context/report_context.h"
#include "context_peers.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

// The count goes on from 9.
void CountFromNine(ReportContext& ctx) {
  ProgressPeer::SetSpinCount(ctx.Progress, 9);
}

// Title and column header are found with their blanks and tabs squeezed out but written as read,
// and lines between them are dropped. Only a truly empty line ends the table: "   " is copied as a
// row. The spinner steps for the ending line too, so a table without rows still shows one "/".
TEST(WriteIncomingGroups, CopiesTitleColumnHeaderAndRowsAsRead) {
  struct Case {
    const char* name;
    std::string report;
    std::string output;
    std::string console;
    std::string next_line;
  } cases[] = {
      {"rows",
       Lines({"  Incoming \t Groups", "not copied", " O  D  R  S  M",
              "Ants\tVega 2.5  ", "   ", "Bees Rigel 1 1 1", "", "next"}),
       Lines({"  Incoming \t Groups", "", " O  D  R  S  M", "Ants\tVega 2.5  ",
              "   ", "Bees Rigel 1 1 1", ""}),
       "Incoming groups...  \b/\b-\b\\\b|\bdone.\n", "next"},
      {"no rows", Lines({"Incoming Groups", "ODRSM", "", "next"}),
       Lines({"Incoming Groups", "", "ODRSM", ""}),
       "Incoming groups...  \b/\bdone.\n", "next"},
      // Reading past the end gives the empty line that ends the table.
      {"to the end of the input",
       Lines({"Incoming Groups", "ODRSM", "Ants Vega"}),
       Lines({"Incoming Groups", "", "ODRSM", "Ants Vega", ""}),
       "Incoming groups...  \b/\b-\bdone.\n", ""},
  };
  for (const Case& c : cases) {
    ExpectPartRun(
        c.name,
        {.output = c.output, .console = c.console, .next_line = c.next_line},
        RunPart({.report = c.report, .setup = CountFromNine},
                WriteIncomingGroups));
  }
}

// The search runs forward from the read position only, so a title that was already passed counts
// as missing.
TEST(WriteIncomingGroups, TitleMissingOrBehindTheReadPosition) {
  const PartRun run =
      RunPart({.report = Lines({"Incoming Groups", "ODRSM", "", "Planets"}),
               .setup = CountFromNine,
               .skip_lines = 1},
              WriteIncomingGroups);
  // The count is reset even so, and the failed search rewound the input.
  ExpectPartRun("title behind",
                {.output = "", .console = "", .next_line = "Incoming Groups"},
                run);
  EXPECT_EQ(0, run.spin_count);
}

// "O D R S" squeezes to "ODRS", which lacks the M of "ODRSM", so no line matches and the run stops
// with status 106.
TEST(WriteIncomingGroups, ColumnHeaderMissing) {
  // The title and its empty line are written before the column header check.
  ExpectPartRun(
      "no column header",
      {.status = 106,
       .output = Lines({"Incoming Groups", ""}),
       .console = "Incoming groups...  "},
      RunPart({.report = Lines({"Incoming Groups", "O D R S", "Ants Vega", ""}),
               .setup = CountFromNine},
              WriteIncomingGroups));
}

}  // namespace

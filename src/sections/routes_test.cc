/*
 * Checks that WriteRoutes replaces the title, copies the table as read and goes on with the
 * spinner count it finds. RunPart runs the section on literal reports, and ExpectPartRun compares
 * the results.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "context/report_context.h"
#include "context_peers.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

// The count goes on from where it stands: 2 shows "\\" next.
void CountFromTwo(ReportContext& ctx) {
  ProgressPeer::SetSpinCount(ctx.Progress, 2);
}

// The empty line that ends the table is copied and takes a spinner step too: three rows show four
// signs, and a table without rows shows one. Without a title nothing is written or shown, and the
// input is back at its first line.
TEST(WriteRoutes, QuorTitleThenColumnHeaderAndRowsAsRead) {
  struct Case {
    const char* name;
    std::string report;
    std::string output;
    std::string console;
    std::string next_line;
  } cases[] = {
      {"rows",
       Lines({"Ships In Production", "\tYour  Routes", "between",
              " N   $   M   C   E", "Vega\tRigel -  - ", " ", "Deneb - - - -",
              "", "Ships In Production"}),
       Lines({"\t\tYour Routes", "", " N   $   M   C   E", "Vega\tRigel -  - ",
              " ", "Deneb - - - -", ""}),
       "Routes...  \b\\\b|\b/\b-\bdone.\n", "Ships In Production"},
      {"no rows", Lines({"Your Routes", "N$MCE", "", "next"}),
       Lines({"\t\tYour Routes", "", "N$MCE", ""}), "Routes...  \b\\\bdone.\n",
       "next"},
      {"no title", Lines({"Routes", "N$MCE", "", "next"}), "", "", "Routes"},
  };
  for (const Case& c : cases) {
    ExpectPartRun(
        c.name,
        {.output = c.output, .console = c.console, .next_line = c.next_line},
        RunPart({.report = c.report, .setup = CountFromTwo}, WriteRoutes));
  }
}

// The header lacks E, so the search fails after the progress line has started but before the title
// is written.
TEST(WriteRoutes, ColumnHeaderMissingWritesNothing) {
  ExpectPartRun(
      "no column header",
      {.status = 72, .output = "", .console = "Routes...  "},
      RunPart({.report = Lines({"Your Routes", "N $ M C", "Vega", ""}),
               .setup = CountFromTwo},
              WriteRoutes));
}

}  // namespace

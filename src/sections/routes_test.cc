/*
 * Feeds small reports to WriteRoutes through RunPart and compares status, errors, output and
 * console text. RunRoutes also reads one line after the section returns, which shows where the
 * input was left. The cases cover a copied table, an empty one, a missing title and a missing
 * column header.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "context/report_context.h"
#include "context_peers.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

struct RoutesRun {
  PartRun run;
  std::string next_line;
};

// The count goes on from where it stands: 2 shows "\" next.
RoutesRun RunRoutes(const std::string& report) {
  PartSetup setup;
  setup.report = report;
  setup.setup = [](ReportContext& ctx) {
    ProgressPeer::SetSpinCount(ctx.progress, 2);
  };
  RoutesRun result;
  result.run = RunPart(setup, [&result](ReportContext& ctx) {
    WriteRoutes(ctx);
    result.next_line = ctx.InputReport.ReadLine();
  });
  return result;
}

// A line holding one blank is a row; the empty line ends the table but still steps the spinner. So
// "rows" shows four steps for three rows, and "no rows" shows one.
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
    const RoutesRun r = RunRoutes(c.report);
    EXPECT_EQ(0, r.run.status) << "case " << c.name << ": " << r.run.errors;
    EXPECT_EQ(c.output, r.run.output) << "case " << c.name;
    EXPECT_EQ(c.console, r.run.console) << "case " << c.name;
    EXPECT_EQ(c.next_line, r.next_line) << "case " << c.name;
  }
}

// "N $ M C" lacks the E, so the run fails after the progress label but before the table head is
// written.
TEST(WriteRoutes, ColumnHeaderMissingWritesNothing) {
  const RoutesRun r = RunRoutes(Lines({"Your Routes", "N $ M C", "Vega", ""}));
  EXPECT_EQ(72, r.run.status);
  EXPECT_EQ("Problem #72\n", r.run.errors);
  EXPECT_EQ("", r.run.output);
  EXPECT_EQ("Routes...  ", r.run.console);
}

}  // namespace

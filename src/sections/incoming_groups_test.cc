/*
 * Runs WriteIncomingGroups on short reports and checks the copied table, the spinner's console
 * text and the line that the next section would read. RunIncoming does the shared work for a table
 * that is copied, a title that is not found and a column header that is not found. Only the last
 * of these ends the run with an error status.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "context/report_context.h"
#include "context_peers.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

struct IncomingRun {
  PartRun run;
  std::string next_line;
  // Stays -1 when Fail stops the section, since the count is read only after WriteIncomingGroups
  // returns.
  std::int32_t spin_count = -1;
};

IncomingRun RunIncoming(const std::string& report, int skip_lines = 0) {
  PartSetup setup;
  setup.report = report;
  setup.skip_lines = skip_lines;
  setup.setup = [](ReportContext& ctx) {
    // Starts from a count other than 0, so that the reset to 0 can be seen.
    ProgressPeer::SetSpinCount(ctx.progress, 9);
  };
  IncomingRun result;
  result.run = RunPart(setup, [&result](ReportContext& ctx) {
    WriteIncomingGroups(ctx);
    result.spin_count = ctx.progress.SpinCount();
    result.next_line = ctx.InputReport.ReadLine();
  });
  return result;
}

TEST(WriteIncomingGroups, CopiesTitleColumnHeaderAndRowsAsRead) {
  struct Case {
    const char* name;
    std::string report;
    std::string output;
    // Each line copied after the column header turns the spinner once, the closing empty line
    // included: three rows make four signs, and a table without rows makes one. The row of blanks
    // counts as a row, since it is not empty.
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
    const IncomingRun r = RunIncoming(c.report);
    EXPECT_EQ(0, r.run.status) << "case " << c.name << ": " << r.run.errors;
    EXPECT_EQ(c.output, r.run.output) << "case " << c.name;
    EXPECT_EQ(c.console, r.run.console) << "case " << c.name;
    EXPECT_EQ(c.next_line, r.next_line) << "case " << c.name;
  }
}

TEST(WriteIncomingGroups, TitleMissingOrBehindTheReadPosition) {
  const IncomingRun r =
      RunIncoming(Lines({"Incoming Groups", "ODRSM", "", "Planets"}), 1);
  EXPECT_EQ(0, r.run.status);
  EXPECT_EQ("", r.run.output);
  EXPECT_EQ("", r.run.console);
  // The count is reset even so, and the failed search rewound the input.
  EXPECT_EQ(0, r.spin_count);
  EXPECT_EQ("Incoming Groups", r.next_line);
}

TEST(WriteIncomingGroups, ColumnHeaderMissing) {
  // Squashed, the second line is ODRS and lacks the M of ODRSM, so the search for the column
  // header fails.
  const IncomingRun r =
      RunIncoming(Lines({"Incoming Groups", "O D R S", "Ants Vega", ""}));
  EXPECT_EQ(106, r.run.status);
  EXPECT_EQ("Problem #106\n", r.run.errors);
  // The title and its empty line are written before the column header check.
  EXPECT_EQ(Lines({"Incoming Groups", ""}), r.run.output);
  EXPECT_EQ("Incoming groups...  ", r.run.console);
}

}  // namespace

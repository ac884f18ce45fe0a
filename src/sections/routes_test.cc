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
  ProgressPeer::SetSpinCount(ctx.progress, 2);
}

TEST(WriteRoutes, QuorTitleThenColumnHeaderAndRowsAsRead) {
  struct Case {
    const char* name;
    std::string report;
    PartWant want;
  } cases[] = {
      {"rows",
       Lines({"Ships In Production", "\tYour  Routes", "between",
              " N   $   M   C   E", "Vega\tRigel -  - ", " ", "Deneb - - - -",
              "", "Ships In Production"}),
       {.output = Lines({"\t\tYour Routes", "", " N   $   M   C   E",
                         "Vega\tRigel -  - ", " ", "Deneb - - - -", ""}),
        .console = "Routes...  \b\\\b|\b/\b-\bdone.\n",
        .next_line = "Ships In Production"}},
      {"no rows",
       Lines({"Your Routes", "N$MCE", "", "next"}),
       {.output = Lines({"\t\tYour Routes", "", "N$MCE", ""}),
        .console = "Routes...  \b\\\bdone.\n",
        .next_line = "next"}},
      {"no title",
       Lines({"Routes", "N$MCE", "", "next"}),
       {.output = "", .console = "", .next_line = "Routes"}},
  };
  for (const Case& c : cases) {
    ExpectPartRun(
        c.name, c.want,
        RunPart({.report = c.report, .setup = CountFromTwo}, WriteRoutes));
  }
}

TEST(WriteRoutes, ColumnHeaderMissingWritesNothing) {
  ExpectPartRun(
      "no column header",
      {.status = 72, .output = "", .console = "Routes...  "},
      RunPart({.report = Lines({"Your Routes", "N $ M C", "Vega", ""}),
               .setup = CountFromTwo},
              WriteRoutes));
}

}  // namespace

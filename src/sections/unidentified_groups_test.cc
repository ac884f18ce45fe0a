#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

#include "context/report_context.h"
#include "context_peers.h"
#include "section_fixture.h"
#include "sections/section_writers.h"

namespace {

const std::string kFrame(80, '-');
const std::string kTitle = Lines({"\t\tUnidentified Groups", "", "   X   Y"});

// A KT text map: the top corner line, a frame line, 40 rows (the ones not
// given are empty), a frame line, the bottom corner line and one more line.
std::string MapReport(const std::string& top,
                      const std::map<int, std::string>& rows,
                      const std::string& bottom) {
  std::string text = Lines({"Orvane map", top, kFrame});
  for (int row = 1; row <= 40; ++row) {
    const auto it = rows.find(row);
    text += Lines({it == rows.end() ? "" : it->second});
  }
  return text + Lines({kFrame, bottom, "Incoming Groups"});
}

TEST(WriteUnidentifiedGroups, EachDashBecomesTheCentreOfItsCell) {
  PartSetup setup;
  setup.report =
      MapReport("0,0                                 200,0",
                {
                    // Column 1, then a tab from column 2 to column 9.
                    {1, "-\t-"},
                    // Column 81, past the map's edge.
                    {2, std::string(80, ' ') + "-"},
                    // A tab in column 75 goes back to 73.
                    {3, std::string(74, ' ') + "\t-"},
                    // Other characters only move the column.
                    {20, "  o  +"},
                    {40, std::string(79, ' ') + "-"},
                },
                "0,200                               200,200");
  setup.setup = [](ReportContext& ctx) {
    ProgressPeer::SetSpinCount(ctx.Progress, 0);
  };
  // The driver finishes the line with "\bdone.".
  ExpectPartRun(
      "five groups",
      {.output = kTitle + Lines({"1.25 2.50", "21.25 2.50", "201.25 7.50",
                                 "181.25 12.50", "198.75 197.50"}),
       .console = "Unidentified groups...  \b/\b-\b\\\b|\b/"},
      RunPart(setup, WriteUnidentifiedGroups));
}

TEST(WriteUnidentifiedGroups, CornerLinesGiveTheMapSize) {
  // One group in column 1 of row 1: x is half a cell's width, y half its
  // height.
  struct Case {
    const char* top;
    const char* bottom;
    const char* want;
  } cases[] = {
      {"0,0  200,0", "0,200  200,200", "1.25 2.50"},
      {"12.5,30.25 ,\t172.5,30.25", "12.5,110.25 \t 172.5,110.25", "1.00 1.00"},
      {"0.00,40.00   200.00,40.00", "0.00,200.00  200.00,200.00", "1.25 2.00"},
      // Only the top corner line takes its first character as a number.
      {" 0,40 200,40", "0,200 200,300", "1.25 3.25"},
      {"0,0", " 0,200 200,300", "1.25 2.50"},
      // A tab ends no number: "40\t" reads as 0.
      {"0,40\t 200,40", "0,200 200,200", "1.25 2.50"},
      // The fourth number skips no tab: "\t200" reads as 0.
      {"0,0", "0,200 200,\t200", "1.25 0.00"},
      // Lines that end early: a cut number is read as far as it goes, one
      // never reached is 0.
      {"", "0,200 200,200", "1.25 2.50"},
      {"40", "0,200 200,200", "1.00 2.50"},
      {"0,0", "0,200 160", "1.00 0.00"},
      {"0,0", "0,200", "0.00 0.00"},
      {"0,0", "", "0.00 0.00"},
      // A map drawn upside down gives negative coordinates.
      {"0,200", "0,0 200,0", "1.25 -2.50"},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report = MapReport(c.top, {{1, "-"}}, c.bottom);
    ExpectPartRun(std::string(c.top) + " / " + c.bottom,
                  {.output = kTitle + Lines({c.want})},
                  RunPart(setup, WriteUnidentifiedGroups));
  }
}

TEST(WriteUnidentifiedGroups, ExactlyFortyRowsAfterTheFirstFrameLine) {
  // With 39 rows the second frame line is row 40: eighty groups.
  std::string report = Lines({"0,0", kFrame});
  for (int row = 1; row <= 39; ++row) report += Lines({""});
  report += Lines({kFrame, "0,200 200,200", "-", "end"});
  PartSetup setup;
  setup.report = report;
  std::string want = kTitle;
  for (int column = 1; column <= 80; ++column) {
    // x = 2.5 * column - 1.25 always ends in .25 or .75.
    const int hundredths = 250 * column - 125;
    want += Lines({std::to_string(hundredths / 100) + "." +
                   std::to_string(hundredths % 100) + " 197.50"});
  }
  ExpectPartRun("forty rows", {.output = want},
                RunPart(setup, WriteUnidentifiedGroups));
}

TEST(WriteUnidentifiedGroups, MapFrameMissingOrCutShort) {
  const std::string rows = Lines({"", "-"});
  struct Case {
    const char* name;
    std::string report;
    int status;
  } cases[] = {
      {"no frame line", Lines({"0,0", std::string(79, '-'), "- -"}), 100},
      {"frame lines of 81 and of 80 and more",
       Lines({"0,0", std::string(81, '-'), kFrame + " ", "-"}), 100},
      {"frame line last", Lines({"0,0", kFrame}), 100},
      {"frame line last without a line end", "0,0\r\n" + kFrame, 100},
      {"no second frame line", Lines({"0,0", kFrame}) + rows, 100},
      {"no bottom corner line", Lines({"0,0", kFrame}) + rows + Lines({kFrame}),
       100},
      {"bottom corner line last",
       Lines({"0,0", kFrame}) + rows + Lines({kFrame, "0,200 200,200"}), 100},
      {"no group on the map",
       MapReport("0,0", {{5, "  +  o"}}, "0,200 200,200"), 0},
  };
  for (const Case& c : cases) {
    PartSetup setup;
    setup.report = c.report;
    ExpectPartRun(c.name,
                  {.status = c.status,
                   .output = "",
                   .console = "Unidentified groups...  "},
                  RunPart(setup, WriteUnidentifiedGroups));
  }
}

}  // namespace

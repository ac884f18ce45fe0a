#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fail.h"
#include "context/report_context.h"
#include "sections/section_writers.h"
#include "text/float48.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/stop_detail.h"

// The KT text map, as the unidentified groups are read off it:
//
//   0,0                                                       200,0
//   --------------------------------------------------------------------------------
//   40 rows of 80 cells; "-" is an unidentified group, a tab runs to the next
//   tab stop
//   --------------------------------------------------------------------------------
//   0,200                                                     200,200
//
// The top corner line gives the left X and the top Y, the bottom one holds
// left X, bottom Y, right X and bottom Y. Each "-" becomes the centre of its
// cell, measured from the map's top-left corner.

namespace {

constexpr int kMapRows = 40;
constexpr int kMapColumns = 80;
constexpr std::array<std::int16_t, 10> TabStops = {1,  9,  17, 25, 33,
                                                   41, 49, 57, 65, 73};

// A corner number runs up to the next space or comma; a tab does not end it.
bool EndsNumber(char c) { return c == ' ' || c == ','; }
bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t'; }

// Scans a corner line. Every step stops at the line's end, where a number
// cut off is read from what was found and one not reached is empty (0).
class CornerScan {
 public:
  explicit CornerScan(std::string_view line) : line_(line) {}

  // The top corner line's first number: its first character, whatever it
  // is, and the characters up to the next space or comma.
  std::string_view TakeFirstNumber() {
    const std::size_t start = pos_;
    if (pos_ < line_.size()) ++pos_;
    while (pos_ < line_.size() && !EndsNumber(line_[pos_])) ++pos_;
    return line_.substr(start, pos_ - start);
  }
  // From the current character up to, not including, the next space or
  // comma.
  std::string_view TakeNumber() {
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !EndsNumber(line_[pos_])) ++pos_;
    return line_.substr(start, pos_ - start);
  }
  // Steps over the space or comma that ended a number, then over what
  // follows while `skip` holds.
  void SkipSeparators(bool (*skip)(char)) {
    if (pos_ < line_.size()) ++pos_;
    while (pos_ < line_.size() && skip(line_[pos_])) ++pos_;
  }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

struct MapCorners {
  Float48 MapLeft, MapTop, MapRight, MapBottom;
};

// MapLeft and MapTop: the top corner line's first two numbers.
void ReadTopCorner(std::string_view line, MapCorners& corners) {
  CornerScan scan(line);
  corners.MapLeft = StrToReal(scan.TakeFirstNumber());
  scan.SkipSeparators(IsSeparator);
  corners.MapTop = StrToReal(scan.TakeNumber());
}

// MapRight and MapBottom: the bottom corner line's third and fourth
// numbers.
void ReadBottomCorner(std::string_view line, MapCorners& corners) {
  CornerScan scan(line);
  scan.TakeNumber();
  scan.SkipSeparators(IsSeparator);
  scan.TakeNumber();
  scan.SkipSeparators(IsSeparator);
  corners.MapRight = StrToReal(scan.TakeNumber());
  scan.SkipSeparators(EndsNumber);  // tabs are not skipped here
  corners.MapBottom = StrToReal(scan.TakeNumber());
}

constexpr std::string_view kNoFrameText =
    "no text map frame (a line of 80 \"-\") in the report";

// Fail(kNoMapFrame) for a map whose top frame line is the report's line
// `top_frame` (from 0).
[[noreturn]] void FailNoBottomFrame(InputReport& input, std::size_t top_frame) {
  Fail(kNoMapFrame, {},
       SearchStopDetail(input,
                        "the text map whose top frame line stands here has "
                        "no bottom frame line (80 \"-\") with its corner "
                        "line and more of the report after it",
                        top_frame));
}

// The map's corners, read in a first pass from where the input stands: the
// line before the first frame line is the top corner line, the line after
// the next frame line the bottom one. Fail(kNoMapFrame) when no line
// follows the first frame line or the bottom corner line, as when a frame
// line is missing.
MapCorners ReadMapCorners(InputReport& input) {
  std::string_view previous;
  std::string_view line;
  bool framed = false;
  while (!framed && !input.AtEnd()) {
    previous = line;
    line = input.ReadLine();
    framed = line == kFrameLine;
  }
  if (!framed) {
    Fail(kNoMapFrame, {},
         SearchStopDetail(input, std::string(kNoFrameText) +
                                     ", from which the unidentified groups "
                                     "are read"));
  }
  const std::size_t top_frame = input.LastLineNumber();
  if (input.AtEnd()) FailNoBottomFrame(input, top_frame);
  MapCorners corners;
  ReadTopCorner(previous, corners);
  do {
    line = input.ReadLine();
  } while (line != kFrameLine && !input.AtEnd());
  line = input.ReadLine();
  if (input.AtEnd()) FailNoBottomFrame(input, top_frame);
  ReadBottomCorner(line, corners);
  return corners;
}

struct CellSize {
  long double width;   // MapWidth / 80
  long double height;  // MapHeight / 40
};

// The group in map cell (`column`, `row`), counted from 1, at the cell's
// centre, and a spinner step. The first group writes the table's head.
void WriteGroupAt(ReportContext& ctx, const CellSize& cell, int column, int row,
                  bool& title_written) {
  if (!title_written) {
    ctx.OutputReport.WriteTableHead("\t\tUnidentified Groups", "   X   Y");
    title_written = true;
  }
  const Float48 x = ToFloat48(cell.width * column - cell.width / 2);
  const Float48 y = ToFloat48(cell.height * row - cell.height / 2);
  ctx.OutputReport.WriteLine(x, ' ', y);
  ctx.Progress.ShowSpinner();
}

// The column after a tab in `column`: the tab stop after the last one at
// or before it. From column 73 on that is 73 itself.
std::int16_t ColumnAfterTab(std::int16_t column) {
  int j = 0;
  for (int k = 0; k < 9; ++k) {
    if (TabStops[k] <= column) j = k;
  }
  return TabStops[j + 1];
}

}  // namespace

void WriteUnidentifiedGroups(ReportContext& ctx) {
  // The driver ends the line once the section is done.
  ctx.Progress.ResumeSpinner("Unidentified groups");
  const MapCorners corners = ReadMapCorners(ctx.InputReport);
  const Float48 map_width = ToFloat48(
      static_cast<long double>(corners.MapRight.value) - corners.MapLeft.value);
  const Float48 map_height = ToFloat48(
      static_cast<long double>(corners.MapBottom.value) - corners.MapTop.value);
  const CellSize cell{map_width.value / static_cast<long double>(kMapColumns),
                      map_height.value / static_cast<long double>(kMapRows)};

  // Second pass: the 40 lines after the first frame line, whatever they hold.
  ctx.InputReport.Rewind();
  while (ctx.InputReport.ReadLine() != kFrameLine && !ctx.InputReport.AtEnd()) {
  }
  bool title_written = false;
  for (int row = 1; row <= kMapRows; ++row) {
    const std::string_view line = ctx.InputReport.ReadLine();
    std::int16_t column = 1;
    for (const char c : line) {
      if (c == '-') WriteGroupAt(ctx, cell, column, row, title_written);
      column = c == '\t' ? ColumnAfterTab(column)
                         : static_cast<std::int16_t>(column + 1);
    }
  }
}

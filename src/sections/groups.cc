#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fail.h"
#include "context/report_context.h"
#include "context/table_rows.h"
#include "sections/section_writers.h"
#include "sections/table_title.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/stop_detail.h"
#include "text/words.h"

// The group tables stand after the planet lists; the battles' group tables
// before them are left alone. The owner's table ("Your Groups") is rebuilt
// into the QUOR columns; other races' tables are copied with two zero
// columns more.

namespace {

constexpr char kOwnColumnHeader[] =
    "G  #  T \t    D  W  S  C\tT\tQ  D\t\t    F\t\t\t    R\t   P\t  M  L";
constexpr char kOtherColumnHeader[] = "#  T \t    D  W  S  C\tT\tQ  D\tP\t  M";

// What the owner's KT column header says about its last columns: with "F"
// as word 11 the row's word 11 goes to L and word 12 tells the orbit; with
// "O" as word 12 the row's word 12 is the planet it flies to.
struct OwnLayout {
  bool HeaderHasF = false;
  bool HeaderHasO = false;
  int orbit_word = 11;  // d
};

// The layout that the column header's words `header` give.
OwnLayout LayoutOf(const WordList& header) {
  OwnLayout layout;
  layout.HeaderHasF = header[11] == "F";
  layout.HeaderHasO = header[12] == "O";
  layout.orbit_word = layout.HeaderHasF ? 12 : 11;
  return layout;
}

// In orbit when word d is empty, or the one blank that trailing blanks
// leave.
bool IsInOrbit(std::string_view word) {
  return word.empty() || word == " " || word == "\t";
}

// A planet number from 1 to PlanetCount drawn at random; 1 without planets.
std::int32_t DrawPlanetNumber(ReportContext& ctx) {
  const std::int32_t draw =
      ctx.DrawPlanet ? ctx.DrawPlanet(ctx.PlanetCount) : 0;
  return draw + 1;
}

// An owner's row in the QUOR columns: words 1 to 10, each followed by a
// blank, then where the group is. A group in space without an O column
// goes to `planet_number`.
void WriteOwnGroupRow(OutputReport& out, const WordList& w,
                      const OwnLayout& layout, std::int32_t planet_number) {
  out.Append(w[1], ' ', w[2], ' ', w[3], ' ', w[4], ' ', w[5], ' ', w[6], ' ',
             w[7], ' ', w[8], ' ', w[9], ' ', w[10], ' ');
  const std::string_view last = layout.HeaderHasF ? w[11] : "-";
  const std::string_view orbit = w[layout.orbit_word];
  if (IsInOrbit(orbit)) {
    out.WriteLine("- - 0 0 ", last, " In_Orbit");
    return;
  }
  if (layout.HeaderHasO) {
    out.Append(w[12]);
  } else {
    out.Append('#', planet_number);
  }
  out.WriteLine(' ', orbit, " 0 0 ", last, " In_Space");
}

// The owner's table under its KT column header `column_header`, the input
// standing after it. The line after a column header is a row even when it
// is empty; rows end at the next empty line.
void ConvertOwnTable(ReportContext& ctx, std::string_view column_header) {
  WordList words;
  SplitWords(column_header, words);
  const OwnLayout layout = LayoutOf(words);
  ctx.OutputReport.WriteTableHead("\t\tYour Groups", kOwnColumnHeader);
  if (ctx.SeedDraw) ctx.SeedDraw();
  ForEachRowFromFirstLine(ctx.InputReport, [&](std::string_view line) {
    SplitWords(line, words);
    // A planet is drawn for every row, whether the row shows it or not.
    const std::int32_t planet_number = DrawPlanetNumber(ctx);
    WriteOwnGroupRow(ctx.OutputReport, words, layout, planet_number);
    ctx.Progress.ShowSpinner();
  });
  ctx.OutputReport.WriteEmptyLine();
}

// Another race's table under the title whose words are `title`: the rows
// as read, each with two zeros more, from the line after the column header.
void ConvertOtherTable(ReportContext& ctx, const WordList& title) {
  ctx.OutputReport.WriteTableHead(TableTitle(title[1], title[2]),
                                  kOtherColumnHeader);
  ForEachRowFromFirstLine(ctx.InputReport, [&](std::string_view line) {
    ctx.OutputReport.WriteLine(line, " 0 0");
    ctx.Progress.ShowSpinner();
  });
  ctx.OutputReport.WriteEmptyLine();
}

}  // namespace

void WriteGroups(ReportContext& ctx) {
  // Group tables count only after a line ending in "Planets".
  std::string_view planets_line;
  if (!FindLineEnding(ctx.InputReport, "Planets", planets_line)) {
    Fail(kNoGroupTables, {},
         SearchStopDetail(ctx.InputReport,
                          "no title ending in \"Planets\" (a planet list) "
                          "before the group tables, which follow the planet "
                          "lists"));
  }
  // The spinner counts the group rows written.
  ctx.Progress.StartSpinner("Groups");
  // The search that finds no further title leaves the input rewound, as the
  // unidentified groups expect it.
  std::string_view title_line;
  while (FindLineEnding(ctx.InputReport, "Groups", title_line)) {
    const std::size_t title_number = ctx.InputReport.LastLineNumber();
    WordList title;
    SplitWords(title_line, title);
    const bool own = title[1] == "Your";
    std::string_view column_header;
    if (!NextSquashedLine(ctx.InputReport, own ? "G#TDWS" : "#TDWS",
                          column_header)) {
      FailNoColumnHeader(kNoGroupTables, ctx.InputReport, title_line,
                         title_number, "the group table",
                         own ? "G # T D W S ..." : "# T D W S ...");
    }
    if (own) {
      ConvertOwnTable(ctx, column_header);
    } else {
      ConvertOtherTable(ctx, title);
    }
  }
  ctx.Progress.EndCount(ctx.Progress.SpinCount(), " groups found. Done.");
}

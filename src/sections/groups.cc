#include <cstdint>
#include <string>

#include "base/fail.h"
#include "context/progress.h"
#include "context/report_context.h"
#include "context/table_rows.h"
#include "sections/section_writers.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/words.h"

// The group tables stand after the planet lists; the battles' group tables
// before them are left alone. The owner's table ("Your Groups") is rebuilt
// into the QUOR columns; other races' tables are copied with two zero
// columns more.

namespace {

constexpr char kOwnColumnHeader[] =
    "G  #  T \t    D  W  S  C\tT\tQ  D\t\t    F\t\t\t    R\t   P\t  M  L";
constexpr char kOtherColumnHeader[] =
    "#  T \t    D  W  S  C\tT\tQ  D\tP\t  M";

// What the owner's KT column header says about its last columns: with "F"
// as word 11 the row's word 11 goes to L and word 12 tells the orbit; with
// "O" as word 12 the row's word 12 is the planet it flies to.
struct OwnLayout {
  bool HeaderHasF = false;
  bool HeaderHasO = false;
  int orbit_word = 11;  // d
};

OwnLayout LayoutOf(const WordList& header) {
  OwnLayout layout;
  layout.HeaderHasF = header[11] == "F";
  layout.HeaderHasO = header[12] == "O";
  layout.orbit_word = layout.HeaderHasF ? 12 : 11;
  return layout;
}

// In orbit when word d is empty or the one blank that trailing blanks leave.
bool IsInOrbit(const std::string& word) {
  return word.empty() || word == " " || word == "\t";
}

std::int32_t DrawPlanetNumber(ReportContext& ctx) {
  const std::int32_t draw = ctx.DrawPlanet ? ctx.DrawPlanet(ctx.PlanetCount) : 0;
  return draw + 1;
}

std::string OwnGroupRow(const WordList& words, const OwnLayout& layout,
                        std::int32_t planet_number) {
  std::string row;
  for (int n = 1; n <= 10; ++n) row += words[n] + " ";
  const std::string last = layout.HeaderHasF ? words[11] : "-";
  const std::string& orbit = words[layout.orbit_word];
  if (IsInOrbit(orbit)) return row + "- - 0 0 " + last + " In_Orbit";
  const std::string bound_for =
      layout.HeaderHasO ? words[12] : "#" + LongToStr(planet_number);
  return row + bound_for + " " + orbit + " 0 0 " + last + " In_Space";
}

// The line after a column header is a row even when it is empty; rows end
// at the next empty line.
void ConvertOwnTable(ReportContext& ctx) {
  SplitWords(ctx.CurrentLine, ctx.Words);
  const OwnLayout layout = LayoutOf(ctx.Words);
  ctx.OutputReport.WriteTableHead("\t\tYour Groups", kOwnColumnHeader);
  if (ctx.SeedDraw) ctx.SeedDraw();
  ForEachRowFromFirstLine(ctx, [&] {
    SplitWords(ctx.CurrentLine, ctx.Words);
    // A planet is drawn for every row, whether the row shows it or not.
    const std::int32_t planet_number = DrawPlanetNumber(ctx);
    ctx.OutputReport.WriteLine(OwnGroupRow(ctx.Words, layout, planet_number));
    ShowSpinner(ctx);
  });
  ctx.OutputReport.WriteEmptyLine();
}

void ConvertOtherTable(ReportContext& ctx, const WordList& title) {
  ctx.OutputReport.WriteTableHead("\t\t" + title[1] + " " + title[2],
                                  kOtherColumnHeader);
  ForEachRowFromFirstLine(ctx, [&] {
    ctx.OutputReport.WriteLine(ctx.CurrentLine + " 0 0");
    ShowSpinner(ctx);
  });
  ctx.OutputReport.WriteEmptyLine();
}

}  // namespace

void WriteGroups(ReportContext& ctx) {
  if (!FindLineEnding(ctx.InputReport, "Planets", false, ctx.FoundLine)) {
    Fail(kNoGroupTables);
  }
  ctx.console.Write("Groups...  ");
  // SpinCount counts the group rows written.
  ctx.SpinCount = 0;
  // The search that finds no further title leaves the input rewound, as the
  // unidentified groups expect it.
  while (FindLineEnding(ctx.InputReport, "Groups", false, ctx.FoundLine)) {
    WordList title;
    SplitWords(ctx.FoundLine, title);
    const bool own = title[1] == "Your";
    if (!NextSquashedLine(ctx.InputReport, own ? "G#TDWS" : "#TDWS",
                          ctx.CurrentLine)) {
      Fail(kNoGroupTables);
    }
    if (own) {
      ConvertOwnTable(ctx);
    } else {
      ConvertOtherTable(ctx, title);
    }
  }
  ctx.console.WriteLine("\b" + LongToStr(ctx.SpinCount) +
                        " groups found. Done.");
}

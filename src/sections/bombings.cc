#include <cstddef>
#include <string>
#include <string_view>

#include "base/fail.h"
#include "context/report_context.h"
#include "context/table_rows.h"
#include "planets/planet_store.h"
#include "sections/planet_named.h"
#include "sections/section_writers.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/words.h"

// The KT bombings table has the columns W O N P I P $ M C, N being the
// bombed planet's name. The QUOR table puts the planet's number after O and
// repeats the first P as its last column A, followed by "Wiped".

namespace {

// One row of the bombings, whose words are `w`, and a spinner step. A
// missing word still leaves its blank. Fail(kUnknownName) when the store
// has no planet of the row's N (the row is the line read last).
void WriteBombingRow(ReportContext& ctx, const WordList& w) {
  const int planet = PlanetNumberNamed(ctx.PlanetStore, w[3],
                                       ctx.InputReport.LastLineNumber());
  OutputReport& out = ctx.OutputReport;
  out.WriteLine(w[1], ' ', w[2], ' ', planet, ' ', w[3], ' ', w[4], ' ', w[5],
                ' ', w[6], ' ', w[7], ' ', w[8], ' ', w[9], ' ', w[4],
                " Wiped");
  ctx.Progress.ShowSpinner();
}

}  // namespace

void WriteBombings(ReportContext& ctx) {
  std::string_view title;
  if (!NextSquashedLine(ctx.InputReport, "Bombings", title)) return;
  const std::size_t title_line = ctx.InputReport.LastLineNumber();
  ctx.Progress.StartSpinner("Bombings");
  ctx.OutputReport.WriteLine("\t\tBombings");
  ctx.OutputReport.WriteEmptyLine();
  std::string_view column_header;
  if (!NextSquashedLine(ctx.InputReport, "WONPIP$MC", column_header)) {
    FailNoColumnHeader(kNoBombingsHeader, ctx.InputReport, title, title_line,
                       "the bombings table", "W O N P I P $ M C");
  }
  ctx.OutputReport.WriteLine("W O # N P I P $ M C A");
  // The line after the column header is a row even when it is empty; after
  // it only a line of length 0 ends the table, a line of blanks is a row.
  WordList words;
  ForEachRowFromFirstLine(ctx.InputReport, [&](std::string_view line) {
    SplitWords(line, words);
    WriteBombingRow(ctx, words);
  });
  ctx.OutputReport.WriteEmptyLine();
  ctx.Progress.EndSpinner();
}

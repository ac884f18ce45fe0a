#include <string>

#include "base/fail.h"
#include "context/progress.h"
#include "context/report_context.h"
#include "context/table_rows.h"
#include "planets/planet_store.h"
#include "sections/section_writers.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/words.h"

// The KT bombings table has the columns W O N P I P $ M C, N being the
// bombed planet's name. The QUOR table puts the planet's number after O and
// repeats the first P as its last column A, followed by "Wiped".

namespace {

// A missing word still leaves its blank.
void WriteBombingRow(OutputReport& out, const WordList& w, int planet_number) {
  out.WriteLine(w[1], ' ', w[2], ' ', planet_number, ' ', w[3], ' ', w[4], ' ',
                w[5], ' ', w[6], ' ', w[7], ' ', w[8], ' ', w[9], ' ', w[4],
                " Wiped");
}

}  // namespace

void WriteBombings(ReportContext& ctx) {
  if (!NextSquashedLine(ctx.InputReport, "Bombings", ctx.FoundLine)) return;
  ctx.console.Write("Bombings...  ");
  ctx.SpinCount = 0;
  ctx.OutputReport.WriteLine("\t\tBombings");
  ctx.OutputReport.WriteEmptyLine();
  if (!NextSquashedLine(ctx.InputReport, "WONPIP$MC", ctx.FoundLine)) {
    Fail(kNoBombingsHeader);
  }
  ctx.OutputReport.WriteLine("W O # N P I P $ M C A");
  // The line after the column header is a row even when it is empty; after
  // it only a line of length 0 ends the table, a line of blanks is a row.
  ForEachRowFromFirstLine(ctx, [&] {
    SplitWords(ctx.CurrentLine, ctx.Words);
    const int number = FindPlanetNumberByName(ctx.PlanetStore, ctx.Words[3]);
    WriteBombingRow(ctx.OutputReport, ctx.Words, number);
    ShowSpinner(ctx);
  });
  ctx.OutputReport.WriteEmptyLine();
  ctx.console.WriteLine("\bdone.");
}

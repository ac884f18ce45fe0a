#include "driver/fail.h"
#include "driver/progress.h"
#include "driver/report_context.h"
#include "sections/section_writers.h"
#include "text/line_search.h"

// The player's routes (columns N $ M C E) under the QUOR title; the column
// header and the rows, up to and including the empty line that ends them,
// are copied as read. Nothing is written before the column header is found.

void WriteRoutes(ReportContext& ctx) {
  if (!NextSquashedLine(ctx.InputReport, "YourRoutes", ctx.FoundLine)) return;
  ctx.console.Write("Routes...  ");
  if (!NextSquashedLine(ctx.InputReport, "N$MCE", ctx.FoundLine)) Fail(72);
  ctx.OutputReport.WriteLine("\t\tYour Routes");
  ctx.OutputReport.WriteEmptyLine();
  ctx.OutputReport.WriteLine(ctx.FoundLine);
  // A line of blanks is a row; only a line of length 0 ends the table.
  do {
    ctx.CurrentLine = ctx.InputReport.ReadLine();
    ShowSpinner(ctx);
    ctx.OutputReport.WriteLine(ctx.CurrentLine);
  } while (!ctx.CurrentLine.empty());
  ctx.console.WriteLine("\bdone.");
}

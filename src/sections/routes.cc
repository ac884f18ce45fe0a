#include "base/fail.h"
#include "context/report_context.h"
#include "sections/copied_rows.h"
#include "sections/section_writers.h"
#include "text/line_search.h"

// The player's routes (columns N $ M C E) under the QUOR title; the column
// header and the rows, up to and including the empty line that ends them,
// are copied as read. Nothing is written before the column header is found.

void WriteRoutes(ReportContext& ctx) {
  if (!NextSquashedLine(ctx.InputReport, "YourRoutes", ctx.FoundLine)) return;
  ctx.console.Write("Routes...  ");
  if (!NextSquashedLine(ctx.InputReport, "N$MCE", ctx.FoundLine)) Fail(kNoRoutesHeader);
  ctx.OutputReport.WriteTableHead("\t\tYour Routes", ctx.FoundLine);
  CopyRowsThroughEmptyLine(ctx);
  ctx.console.WriteLine("\bdone.");
}

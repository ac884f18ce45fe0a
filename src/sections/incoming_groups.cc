#include "driver/fail.h"
#include "driver/progress.h"
#include "driver/report_context.h"
#include "sections/section_writers.h"
#include "text/line_search.h"

// The KT incoming groups table goes over unchanged: its title, an empty
// line, its column header (O D R S M ...) and its rows up to and including
// the empty line that ends them.

void WriteIncomingGroups(ReportContext& ctx) {
  ctx.SpinCount = 0;
  if (!NextSquashedLine(ctx.InputReport, "IncomingGroups", ctx.FoundLine)) {
    return;
  }
  ctx.console.Write("Incoming groups...  ");
  ctx.OutputReport.WriteLine(ctx.FoundLine);
  ctx.OutputReport.WriteEmptyLine();
  if (!NextSquashedLine(ctx.InputReport, "ODRSM", ctx.FoundLine)) Fail(106);
  ctx.OutputReport.WriteLine(ctx.FoundLine);
  // Reading past the end gives an empty line, which ends the table too.
  do {
    ctx.CurrentLine = ctx.InputReport.ReadLine();
    ShowSpinner(ctx);
    ctx.OutputReport.WriteLine(ctx.CurrentLine);
  } while (!ctx.CurrentLine.empty());
  ctx.console.WriteLine("\bdone.");
}

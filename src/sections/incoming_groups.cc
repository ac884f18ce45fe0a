#include "base/fail.h"
#include "context/report_context.h"
#include "sections/copied_rows.h"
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
  if (!NextSquashedLine(ctx.InputReport, "ODRSM", ctx.FoundLine)) Fail(kNoIncomingGroupsHeader);
  ctx.OutputReport.WriteLine(ctx.FoundLine);
  CopyRowsThroughEmptyLine(ctx);
  ctx.console.WriteLine("\bdone.");
}

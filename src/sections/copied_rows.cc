#include "sections/copied_rows.h"

#include "context/progress.h"
#include "context/report_context.h"

void CopyRowsThroughEmptyLine(ReportContext& ctx) {
  do {
    ctx.CurrentLine = ctx.InputReport.ReadLine();
    ShowSpinner(ctx);
    ctx.OutputReport.WriteLine(ctx.CurrentLine);
  } while (!ctx.CurrentLine.empty());
}

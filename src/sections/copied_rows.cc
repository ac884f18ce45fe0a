#include "sections/copied_rows.h"

#include <string_view>

#include "context/progress.h"
#include "context/report_context.h"

void CopyRowsThroughEmptyLine(ReportContext& ctx) {
  std::string_view line;
  do {
    line = ctx.InputReport.ReadLine();
    ShowSpinner(ctx);
    ctx.OutputReport.WriteLine(line);
  } while (!line.empty());
}

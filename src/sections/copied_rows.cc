/*
 * Passes table rows on unchanged; testing after the write lets the closing empty line through too.
 */
#include "sections/copied_rows.h"

#include <string_view>

#include "context/report_context.h"

void CopyRowsThroughEmptyLine(ReportContext& ctx) {
  std::string_view line;
  do {
    line = ctx.InputReport.ReadLine();
    ctx.Progress.ShowSpinner();
    ctx.OutputReport.WriteLine(line);
  } while (!line.empty());
}

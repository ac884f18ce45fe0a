#include <cstddef>
#include <string_view>

#include "base/fail.h"
#include "context/report_context.h"
#include "sections/copied_rows.h"
#include "sections/section_writers.h"
#include "text/line_search.h"

// The player's routes (columns N $ M C E) under the QUOR title; the column
// header and the rows, up to and including the empty line that ends them,
// are copied as read. Nothing is written before the column header is found.

void WriteRoutes(ReportContext& ctx) {
  std::string_view title;
  if (!NextSquashedLine(ctx.InputReport, "YourRoutes", title)) return;
  const std::size_t title_line = ctx.InputReport.LastLineNumber();
  ctx.Progress.ResumeSpinner("Routes");
  std::string_view column_header;
  if (!NextSquashedLine(ctx.InputReport, "N$MCE", column_header)) {
    FailNoColumnHeader(kNoRoutesHeader, ctx.InputReport, title, title_line,
                       "the routes table", "N $ M C E");
  }
  ctx.OutputReport.WriteTableHead("\t\tYour Routes", column_header);
  CopyRowsThroughEmptyLine(ctx);
  ctx.Progress.EndSpinner();
}

#include <cstddef>
#include <string_view>

#include "base/fail.h"
#include "context/report_context.h"
#include "sections/copied_rows.h"
#include "sections/section_writers.h"
#include "text/line_search.h"

// The KT incoming groups table goes over unchanged: its title, an empty
// line, its column header (O D R S M ...) and its rows up to and including
// the empty line that ends them.

void WriteIncomingGroups(ReportContext& ctx) {
  std::string_view title;
  if (!NextSquashedLine(ctx.InputReport, "IncomingGroups", title)) {
    ctx.Progress.ResetSpinCount();  // even when the section is left out
    return;
  }
  const std::size_t title_line = ctx.InputReport.LastLineNumber();
  ctx.Progress.StartSpinner("Incoming groups");
  ctx.OutputReport.WriteLine(title);
  ctx.OutputReport.WriteEmptyLine();
  std::string_view column_header;
  if (!NextSquashedLine(ctx.InputReport, "ODRSM", column_header)) {
    FailNoColumnHeader(kNoIncomingGroupsHeader, ctx.InputReport, title,
                       title_line, "the incoming groups table", "O D R S M");
  }
  ctx.OutputReport.WriteLine(column_header);
  CopyRowsThroughEmptyLine(ctx);
  ctx.Progress.EndSpinner();
}

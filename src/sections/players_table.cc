#include "sections/players_table.h"

#include "context/report_context.h"
#include "text/line_search.h"

bool FindPlayersTable(ReportContext& ctx) {
  ctx.InputReport.Rewind();
  return NextSquashedLine(ctx.InputReport, "StatusofPlayers", ctx.FoundLine) &&
         NextSquashedLine(ctx.InputReport, "NDWSCPI#R", ctx.FoundLine);
}

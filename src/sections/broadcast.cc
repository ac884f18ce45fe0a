#include <string>

#include "context/report_context.h"
#include "sections/section_writers.h"
#include "text/line_search.h"

// The KT report's free-text block under a "GLOBAL Messages" (or, failing
// that, an "ORDERS RECEIVED") title, copied line for line up to the players
// title. Only a line whose visible text is exactly StatusofPlayers ends the
// block; one blank line right after the title is dropped.

namespace {

// The next line of the block into CurrentLine; false at the end of the
// input, where the copying stops.
bool NextBlockLine(ReportContext& ctx) {
  if (ctx.InputReport.AtEnd()) return false;
  ctx.CurrentLine = ctx.InputReport.ReadLine();
  return true;
}

bool IsPlayersTitle(std::string_view line) {
  return StripControls(line) == "StatusofPlayers";
}

bool FindBroadcastTitle(ReportContext& ctx) {
  return NextSquashedLine(ctx.InputReport, "GLOBALMessages", ctx.FoundLine) ||
         NextSquashedLine(ctx.InputReport, "ORDERSRECEIVED", ctx.FoundLine);
}

}  // namespace

void WriteBroadcast(ReportContext& ctx) {
  ctx.console.WriteLine("Broadcast message... done.");
  ctx.InputReport.Rewind();
  if (!FindBroadcastTitle(ctx)) return;
  ctx.OutputReport.WriteLine("\t\t\tBroadcast Message");
  ctx.OutputReport.WriteEmptyLine();
  ctx.OutputReport.WriteLine(ctx.FoundLine);
  if (!NextBlockLine(ctx)) return;
  if (StripControls(ctx.CurrentLine).empty() && !NextBlockLine(ctx)) return;
  while (!IsPlayersTitle(ctx.CurrentLine)) {
    ctx.OutputReport.WriteLine(ctx.CurrentLine);
    if (!NextBlockLine(ctx)) return;
  }
}

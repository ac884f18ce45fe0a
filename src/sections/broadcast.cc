#include <optional>
#include <string>
#include <string_view>

#include "context/report_context.h"
#include "sections/section_writers.h"
#include "text/line_search.h"

// The KT report's free-text block under a "GLOBAL Messages" (or, failing
// that, an "ORDERS RECEIVED") title, copied line for line up to the players
// title. Only a line whose visible text is exactly StatusofPlayers ends the
// block. One line without visible text right after the title is dropped.

namespace {

// The next line of the block; none at the end of the input, where the
// copying stops.
std::optional<std::string_view> NextBlockLine(InputReport& input) {
  if (input.AtEnd()) return std::nullopt;
  return input.ReadLine();
}

bool IsPlayersTitle(std::string_view line) {
  return StripControls(line) == "StatusofPlayers";
}

// The block's title line, searched from the top; none when the report has
// no message.
std::optional<std::string_view> FindBroadcastTitle(InputReport& input) {
  input.Rewind();
  std::string_view title;
  // A failed search rewinds: the second one starts at the top as well.
  if (NextSquashedLine(input, "GLOBALMessages", title) ||
      NextSquashedLine(input, "ORDERSRECEIVED", title)) {
    return title;
  }
  return std::nullopt;
}

}  // namespace

void WriteBroadcast(ReportContext& ctx) {
  ctx.Console.WriteLine("Broadcast message... done.");
  const std::optional<std::string_view> title =
      FindBroadcastTitle(ctx.InputReport);
  if (!title) return;
  ctx.OutputReport.WriteLine("\t\t\tBroadcast Message");
  ctx.OutputReport.WriteEmptyLine();
  ctx.OutputReport.WriteLine(*title);
  std::optional<std::string_view> line = NextBlockLine(ctx.InputReport);
  if (line && StripControls(*line).empty()) {
    line = NextBlockLine(ctx.InputReport);
  }
  while (line && !IsPlayersTitle(*line)) {
    ctx.OutputReport.WriteLine(*line);
    line = NextBlockLine(ctx.InputReport);
  }
}

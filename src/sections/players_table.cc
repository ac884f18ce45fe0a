/*
 * Finds the players table by two searches that move one shared input position forward, so the
 * title must come before the column header. The second function repeats the title search to tell
 * which of the two is missing.
 */
#include "sections/players_table.h"

#include "text/line_search.h"
#include "text/stop_detail.h"

std::optional<std::string_view> FindPlayersTable(InputReport& input) {
  input.Rewind();
  std::string_view line;
  if (NextSquashedLine(input, "StatusofPlayers", line) &&
      NextSquashedLine(input, "NDWSCPI#R", line)) {
    return line;
  }
  return std::nullopt;
}

StopDetail NoPlayersTableDetail(InputReport& input) {
  input.Rewind();
  std::string_view title;
  if (!NextSquashedLine(input, "StatusofPlayers", title)) {
    return SearchStopDetail(
        input, "no title \"Status of Players\" (the players table)");
  }
  // Taken before the column header search moves the input past the title.
  const std::size_t title_line = input.LastLineNumber();
  return NoColumnHeaderDetail(input, title, title_line, "the players table",
                              "N D W S C P I # R");
}

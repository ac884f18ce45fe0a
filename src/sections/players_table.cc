/*
 * Chains two forward searches from the top, so a column header standing above the title is not
 * taken.
 */
#include "sections/players_table.h"

#include "text/line_search.h"

std::optional<std::string_view> FindPlayersTable(InputReport& input) {
  input.Rewind();
  std::string_view line;
  if (NextSquashedLine(input, "StatusofPlayers", line) &&
      NextSquashedLine(input, "NDWSCPI#R", line)) {
    return line;
  }
  return std::nullopt;
}

#ifndef KT2QUOR_SECTIONS_PLAYERS_TABLE_H_
#define KT2QUOR_SECTIONS_PLAYERS_TABLE_H_

#include <optional>
#include <string_view>

#include "base/fail.h"
#include "text/input_report.h"

// Rewinds the input and finds the players table: the title squashing to
// "StatusofPlayers", then its column header "NDWSCPI#R". Returns the column
// header, with the input standing at the table's first row; none when
// either is missing (the input is rewound then).
std::optional<std::string_view> FindPlayersTable(InputReport& input);

// The detail of a players table not found: its title missing, or its
// column header after the title. Leaves the input rewound.
StopDetail NoPlayersTableDetail(InputReport& input);

#endif  // KT2QUOR_SECTIONS_PLAYERS_TABLE_H_

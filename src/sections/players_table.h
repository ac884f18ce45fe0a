#ifndef KT2QUOR_SECTIONS_PLAYERS_TABLE_H_
#define KT2QUOR_SECTIONS_PLAYERS_TABLE_H_

struct ReportContext;

// Rewinds the input and finds the players table: the title squashing to
// "StatusofPlayers", then its column header "NDWSCPI#R", which ends in
// ctx.FoundLine. The input then stands at the table's first row. False when
// either is missing (the input is rewound then).
bool FindPlayersTable(ReportContext& ctx);

#endif  // KT2QUOR_SECTIONS_PLAYERS_TABLE_H_

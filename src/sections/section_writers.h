#ifndef KT2QUOR_SECTIONS_SECTION_WRITERS_H_
#define KT2QUOR_SECTIONS_SECTION_WRITERS_H_

struct ReportContext;

// The section writers, in the order the driver calls them. Each one works on
// the run's context, shows its line of progress and appends its lines to
// the output report; a missing part of the report that the section needs
// ends the run with Fail.
void WriteHeader(ReportContext& ctx);              // header.cc
void WriteBroadcast(ReportContext& ctx);           // broadcast.cc
void WriteStatusOfPlayers(ReportContext& ctx);     // status_of_players.cc
void WriteShipTypes(ReportContext& ctx);           // ship_types.cc
void WriteBattles(ReportContext& ctx);             // battles.cc
void WriteBombings(ReportContext& ctx);            // bombings.cc
void WriteTextMap(ReportContext& ctx);             // text_map.cc
void WriteIncomingGroups(ReportContext& ctx);      // incoming_groups.cc
void WritePlanets(ReportContext& ctx);             // planets.cc
void WriteRoutes(ReportContext& ctx);              // routes.cc
void WriteShipsInProduction(ReportContext& ctx);   // ships_in_production.cc
void WriteGroups(ReportContext& ctx);              // groups.cc
void WriteUnidentifiedGroups(ReportContext& ctx);  // unidentified_groups.cc

#endif  // KT2QUOR_SECTIONS_SECTION_WRITERS_H_

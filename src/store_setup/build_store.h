#ifndef KT2QUOR_STORE_SETUP_BUILD_STORE_H_
#define KT2QUOR_STORE_SETUP_BUILD_STORE_H_

struct ReportContext;

// Builds the planet store from the report when none exists: from a turn-0
// report by its planet numbers, else interactively. Sets SpaceSize, MapSize
// and PlanetCount; leaves the store open and the input rewound.
void BuildPlanetStore(ReportContext& ctx);

#endif  // KT2QUOR_STORE_SETUP_BUILD_STORE_H_

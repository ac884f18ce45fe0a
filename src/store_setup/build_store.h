#ifndef KT2QUOR_STORE_SETUP_BUILD_STORE_H_
#define KT2QUOR_STORE_SETUP_BUILD_STORE_H_

struct ReportContext;

// Builds the planet store from the report when none exists: from a turn-0
// report by its planet numbers, else interactively. Sets SpaceSize, MapSize
// and PlanetCount, and leaves the input rewound and the build written and
// locked, to take the store's name when the store is closed. Returns false,
// having done nothing, when a store of that name has appeared meanwhile
// (PlanetStore::StartBuild); another run building it ends the run with
// Fail(kStoreInUse). A build that stops leaves no file behind once the
// store is stopped.
bool BuildPlanetStore(ReportContext& ctx);

#endif  // KT2QUOR_STORE_SETUP_BUILD_STORE_H_

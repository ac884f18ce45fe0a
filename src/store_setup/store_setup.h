#ifndef KT2QUOR_STORE_SETUP_STORE_SETUP_H_
#define KT2QUOR_STORE_SETUP_STORE_SETUP_H_

struct ReportContext;

// Opens the game's planet store (ctx.StoreName) and checks the map against
// the report, or builds the store when there is none. Either way the store
// is open and locked afterwards (a build takes the store's name when the
// store is closed), and SpaceSize, MapSize and PlanetCount are set.
void SetUpPlanetStore(ReportContext& ctx);

#endif  // KT2QUOR_STORE_SETUP_STORE_SETUP_H_

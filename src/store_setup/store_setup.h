#ifndef KT2QUOR_STORE_SETUP_STORE_SETUP_H_
#define KT2QUOR_STORE_SETUP_STORE_SETUP_H_

#include <cstdint>
#include <optional>

struct ReportContext;

// Opens the game's planet store (ctx.StoreName) and checks the map against
// the report, or builds the store when there is none. Either way the store
// is open and locked afterwards (a build takes the store's name when the
// store is closed), and SpaceSize, MapSize and PlanetCount are set.
//
// The store keeps what the newest report showed. A report older than the
// newest turn the store has seen (the largest SeenOnTurn of its planets as
// it is opened) converts against it as any other, but its file is left as
// it was (PlanetStore::LeaveFileAsItWas) before anything changes it, so
// that an older view never overwrites a newer one. Returns that newest
// turn then; none when the run changes the store as usual.
std::optional<std::int16_t> SetUpPlanetStore(ReportContext& ctx);

#endif  // KT2QUOR_STORE_SETUP_STORE_SETUP_H_

#include "store_setup/store_setup.h"

#include "base/fail.h"
#include "context/report_context.h"
#include "planets/planet_store.h"
#include "store_setup/build_store.h"
#include "store_setup/check_map.h"

namespace {

// Looks for the store at most this often: each look after the first
// follows a build by another run that put the store in place meanwhile.
constexpr int kStoreLooks = 3;

}  // namespace

std::optional<std::int16_t> SetUpPlanetStore(ReportContext& ctx) {
  for (int look = 0; look < kStoreLooks; ++look) {
    if (ctx.PlanetStore.Open(ctx.StoreName)) {
      std::optional<std::int16_t> newest =
          ctx.PlanetStore.Records().NewestTurnSeen();
      if (newest && ctx.Turn < *newest) {
        ctx.PlanetStore.LeaveFileAsItWas();
      } else {
        newest.reset();
      }
      CheckMap(ctx);
      return newest;
    }
    if (BuildPlanetStore(ctx)) return std::nullopt;
  }
  Fail(kStoreInUse, ctx.StoreName);
}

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

void SetUpPlanetStore(ReportContext& ctx) {
  for (int look = 0; look < kStoreLooks; ++look) {
    if (ctx.PlanetStore.Open(ctx.StoreName)) {
      CheckMap(ctx);
      return;
    }
    if (BuildPlanetStore(ctx)) return;
  }
  Fail(kStoreInUse, ctx.StoreName);
}

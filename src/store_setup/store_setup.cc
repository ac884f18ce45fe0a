#include "store_setup/store_setup.h"

#include "context/report_context.h"
#include "planets/planet_store.h"
#include "store_setup/build_store.h"
#include "store_setup/check_map.h"

void SetUpPlanetStore(ReportContext& ctx) {
  if (OpenPlanetStore(ctx.PlanetStore, ctx.StoreName)) {
    CheckMap(ctx);
  } else {
    BuildPlanetStore(ctx);
  }
}

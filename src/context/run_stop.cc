#include "context/run_stop.h"

#include "context/report_context.h"

void CloseAfterStop(ReportContext& ctx) {
  ctx.OutputReport.Stop();
  ctx.PlanetStore.Stop();
}

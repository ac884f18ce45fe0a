#include "context/run_stop.h"

#include "context/report_context.h"

void CloseAfterStop(ReportContext& ctx) {
  ctx.OutputReport.FlushQuietly();
  ctx.PlanetStore.Stop();
}

#include "context/run_stop.h"

#include "context/report_context.h"

void CloseAfterStop(ReportContext& ctx) {
  ctx.OutputReport.Flush(/*quiet=*/true);
  ctx.PlanetStore.Stop();
}

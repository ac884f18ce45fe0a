/*
 * Ties a stop to the run it ends: the output report and the planet store are stopped, and the
 * stop's lines go to the console's ErrorLine.
 */
#include "context/run_stop.h"

#include <utility>

#include "context/console.h"
#include "context/report_context.h"

void CloseAfterStop(ReportContext& ctx) {
  ctx.OutputReport.Stop();
  ctx.PlanetStore.Stop();
}

StopEnd ConsoleStopEnd(Console& console, std::string_view report,
                       std::function<void()> clean_up) {
  // The lambda holds console by reference, so console must outlive the returned StopEnd.
  return StopEnd{
      "kt2quor", report, std::move(clean_up),
      [&console](std::string_view line) { console.ErrorLine(line); }};
}

int StatusOfReportRun(ReportContext& ctx, const std::function<int()>& part) {
  return StatusOfRun(part, ConsoleStopEnd(ctx.Console, ctx.InputName,
                                          [&ctx] { CloseAfterStop(ctx); }));
}

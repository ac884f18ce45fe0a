#include <string>

#include "context/report_context.h"
#include "sections/section_writers.h"
#include "text/numbers.h"

// The QUOR header: who reports on which game and turn, then the map size and
// the planet and player counts of this run. It reads nothing of the input.

void WriteHeader(ReportContext& ctx) {
  ctx.Console.WriteLine("Header... done.");
  ctx.OutputReport.WriteLine("\t" + ctx.RaceName + " Report for Orvane QUOR " +
                             ctx.GameName + " Turn " + LongToStr(ctx.Turn) +
                             " Dez comz adnaznachna");
  ctx.OutputReport.WriteLine(
      "\t\tOrvane QUOR version 3.xx convertion by Oskvel");
  ctx.OutputReport.WriteEmptyLine();
  ctx.OutputReport.WriteLine("\t\t\tSize: " + LongToStr(ctx.MapSize) +
                             "  Planets: " + LongToStr(ctx.PlanetCount) +
                             "  Players: " + LongToStr(ctx.PlayerCount));
  ctx.OutputReport.WriteEmptyLine();
}

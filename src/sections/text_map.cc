#include <string>

#include "context/report_context.h"
#include "sections/section_writers.h"
#include "text/float48.h"
#include "text/line_search.h"
#include "text/numbers.h"

// The QUOR map section as an empty frame: the heading, the corner labels and
// the two frame lines, all from MapSize. The heading's point is a quarter of
// the map size, and the bottom line starts with the label "s,0" again, as
// the QUOR layout has them. The input is not read.

namespace {

const std::string kNineTabs(9, '\t');

}  // namespace

void WriteTextMap(ReportContext& ctx) {
  ctx.Console.WriteLine("Text map... done");
  const std::string s = LongToStr(ctx.MapSize);
  const std::string c =
      RealToStr(ToFloat48(static_cast<long double>(ctx.MapSize) / 4.0L), 1, 2);
  ctx.OutputReport.WriteLine("\t\tMap around (" + c + "," + c + ") size " + s);
  ctx.OutputReport.WriteEmptyLine();
  ctx.OutputReport.WriteLine("0,0" + kNineTabs + s + ",0");
  ctx.OutputReport.WriteLine(kFrameLine);
  ctx.OutputReport.WriteLine(kFrameLine);
  ctx.OutputReport.WriteLine(s + ",0" + kNineTabs + s + "," + s);
  ctx.OutputReport.WriteEmptyLine();
}

#include <cstddef>
#include <string>
#include <string_view>

#include "base/fail.h"
#include "context/report_context.h"
#include "context/table_rows.h"
#include "planets/planet_store.h"
#include "sections/planet_named.h"
#include "sections/section_writers.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/words.h"

// The KT table (N P N U: the building planet's name, then what it builds)
// becomes the QUOR table "# N S C P L M": the planet's store number in front,
// the first four words, and zeros for L and M, which KT does not report.

namespace {

// One row of the table, whose words are `w`, and a spinner step. A missing
// word still leaves its blank. Fail(kUnknownName) when the store has no
// planet of the row's first N.
void WriteProductionRow(ReportContext& ctx, const WordList& w) {
  const int planet = PlanetNumberNamed(ctx.PlanetStore, w[1],
                                       ctx.InputReport.LastLineNumber());
  ctx.OutputReport.WriteLine(planet, ' ', w[1], ' ', w[2], ' ', w[3], ' ', w[4],
                             " 0 0");
  ctx.Progress.ShowSpinner();
}

}  // namespace

void WriteShipsInProduction(ReportContext& ctx) {
  std::string_view title;
  if (!NextSquashedLine(ctx.InputReport, "ShipsInProduction", title)) return;
  const std::size_t title_line = ctx.InputReport.LastLineNumber();
  ctx.Progress.ResumeSpinner("Ships in production");
  ctx.OutputReport.WriteLine("\t\tShips In Production");
  ctx.OutputReport.WriteEmptyLine();
  std::string_view column_header;
  if (!NextSquashedLine(ctx.InputReport, "NPNU", column_header)) {
    FailNoColumnHeader(kNoProductionHeader, ctx.InputReport, title, title_line,
                       "the ships in production table", "N P N U");
  }
  ctx.OutputReport.WriteLine("# N S C P L M");
  // An empty line right after the column header: a table without rows.
  WordList words;
  ForEachRow(ctx.InputReport, [&](std::string_view line) {
    SplitWords(line, words);
    WriteProductionRow(ctx, words);
  });
  ctx.OutputReport.WriteEmptyLine();
  ctx.Progress.EndSpinner();
}

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fail.h"
#include "context/report_context.h"
#include "context/table_rows.h"
#include "sections/section_writers.h"
#include "text/float48.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/words.h"

// Every table under a title ending in "Ship Types" after the players table,
// with the columns N D A W S C. Rows are copied as read with one more column,
// M = D + W + S + C + (W / 2) * (A - 1), A taken as a whole number.

namespace {

// M of a row, not yet rounded, from its D, A, W, S and C (words 2 to 6).
long double ShipMass(const WordList& words) {
  const long double d = StrToReal(words[2]).value;
  const std::int64_t a = StrToLong(words[3]);
  const long double w = StrToReal(words[4]).value;
  const long double s = StrToReal(words[5]).value;
  const long double c = StrToReal(words[6]).value;
  // A - 1 in 64 bits: the most negative A must not wrap around.
  return d + w + s + c + (w / 2) * static_cast<long double>(a - 1);
}

// One table from its title line on, the input standing after the title.
// The line after the column header is always a row, even when empty; the
// next empty line ends the table.
void WriteShipTypeTable(ReportContext& ctx, std::string_view title) {
  const std::size_t title_line = ctx.InputReport.LastLineNumber();
  ctx.OutputReport.WriteLine(title);
  std::string_view column_header;
  if (!NextSquashedLine(ctx.InputReport, "NDAWSC", column_header)) {
    FailNoColumnHeader(kNoShipTypesHeader, ctx.InputReport, title, title_line,
                       "the ship types table", "N D A W S C");
  }
  ctx.OutputReport.WriteEmptyLine();
  ctx.OutputReport.WriteLine(column_header, " M");
  WordList words;
  ForEachRowFromFirstLine(ctx.InputReport, [&](std::string_view line) {
    SplitWords(line, words);
    ctx.OutputReport.WriteLine(line, ' ', ToFloat48(ShipMass(words)));
    ctx.Progress.ShowSpinner();
  });
  ctx.OutputReport.WriteEmptyLine();
}

}  // namespace

void WriteShipTypes(ReportContext& ctx) {
  ctx.Progress.StartSpinner("Ship types");
  std::string_view title;
  while (FindLineEnding(ctx.InputReport, "Ship Types", title)) {
    WriteShipTypeTable(ctx, title);
  }
  ctx.Progress.EndSpinner();
  // The battles go on counting from 0, on an input rewound for them.
  ctx.Progress.ResetSpinCount();
  ctx.InputReport.Rewind();
}

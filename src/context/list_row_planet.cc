#include "context/list_row_planet.h"

#include <cstddef>
#include <cstdint>

#include "context/report_context.h"
#include "planets/planet_store.h"
#include "text/numbers.h"

namespace {

constexpr std::int16_t kNotLookedUp = -1;

// The memo of the row read last, or nullptr past the report's lines.
ReportContext::ListRow* ListRowMemo(ReportContext& ctx) {
  auto& rows = ctx.ListRows;
  if (rows.empty()) rows.resize(ctx.InputReport.LineCount());
  const std::size_t line = ctx.InputReport.LastLineNumber();
  return line < rows.size() ? &rows[line] : nullptr;
}

}  // namespace

int FindListRowPlanet(ReportContext& ctx) {
  ReportContext::ListRow* const row = ListRowMemo(ctx);
  if (row != nullptr && row->planet != kNotLookedUp) return row->planet;
  const WordList& words = ctx.Words;
  const int number = FindPlanetNumberByPosition(
      ctx.PlanetStore, StrToReal(words[2]), StrToReal(words[3]), words[1]);
  // A store holds fewer than 31000 records: every number fits.
  if (row != nullptr) row->planet = static_cast<std::int16_t>(number);
  return number;
}

void SplitListRow(ReportContext& ctx) {
  ReportContext::ListRow* const row = ListRowMemo(ctx);
  if (row != nullptr && row->words.IsPacked()) {
    row->words.Unpack(ctx.CurrentLine, ctx.Words);
    return;
  }
  SplitWords(ctx.CurrentLine, ctx.Words);
  if (row != nullptr) row->words.Pack(ctx.CurrentLine, ctx.Words);
}

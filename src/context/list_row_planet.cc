#include "context/list_row_planet.h"

#include <cstddef>
#include <cstdint>

#include "context/report_context.h"
#include "planets/planet_store.h"
#include "text/numbers.h"

namespace {

constexpr std::int16_t kNotLookedUp = -1;

// The record found for each line of the report, kNotLookedUp until then.
std::vector<std::int16_t>& FoundPlanets(ReportContext& ctx) {
  std::vector<std::int16_t>& found = ctx.ListRowPlanets;
  if (found.empty()) found.assign(ctx.InputReport.LineCount(), kNotLookedUp);
  return found;
}

}  // namespace

void KeepListRowPlanet(ReportContext& ctx, std::size_t line, int number) {
  std::vector<std::int16_t>& found = FoundPlanets(ctx);
  // A store holds fewer than 31000 records: every number fits.
  if (line < found.size()) found[line] = static_cast<std::int16_t>(number);
}

int FindListRowPlanet(ReportContext& ctx) {
  const std::vector<std::int16_t>& found = FoundPlanets(ctx);
  const std::size_t line = ctx.InputReport.LastLineNumber();
  if (line < found.size() && found[line] != kNotLookedUp) {
    // Rows are read again in the same order: the records of the next rows
    // are fetched from memory while this one is written.
    constexpr std::size_t kAhead = 2;
    if (line + kAhead < found.size() && found[line + kAhead] >= 0) {
      ctx.PlanetStore.records.Prefetch(found[line + kAhead]);
    }
    return found[line];
  }
  const WordList& words = ctx.Words;
  const int number = FindPlanetNumberByPosition(
      ctx.PlanetStore, StrToReal(words[2]), StrToReal(words[3]), words[1]);
  KeepListRowPlanet(ctx, line, number);
  return number;
}

// The planets section: every planet list of the report in the QUOR layout,
// each row numbered with its planet's record in the store, and the store
// kept up to date with what the report shows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fail.h"
#include "context/report_context.h"
#include "planets/planet_store.h"
#include "sections/planet_lists.h"
#include "sections/section_writers.h"
#include "sections/table_title.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/words.h"

namespace {

// L, the production of an owned planet: three quarters of its industry
// and one quarter of its population.
Float48 ProductionValue(Float48 population, Float48 industry) {
  const long double i = industry.value;
  return ToFloat48(i + (population.value - i) / 4.0L);
}

// The owned row: number, X, Y, N, S, P, I, R, P, $, M, C, L, one blank
// between them but two after the number.
void WriteOwnedRowLine(OutputReport& out, int number, const WordList& w,
                       const PlanetDetails& p, Float48 production) {
  out.WriteLine(number, "  ", w[2], ' ', w[3], ' ', w[1], ' ', p.Size, ' ',
                w[5], ' ', w[6], ' ', p.Resources, ' ', w[8], ' ', w[9], ' ',
                w[10], ' ', w[11], ' ', production);
}

// Takes the reported details of the owned row `w` on input line `line`
// into its planet's record, then writes the row out.
void WriteOwnedRow(ReportContext& ctx, const WordList& w, std::size_t line) {
  const int number = ctx.ListRowPlanets.Find(ctx.PlanetStore, ctx.InputReport,
                                             ctx.Turn, w, line);
  PlanetDetails details;
  details.Size = StrToReal(w[4]);
  details.Resources = StrToReal(w[7]);
  details.Population = StrToReal(w[5]);
  details.Industry = StrToReal(w[6]);
  details.SeenOnTurn = static_cast<std::uint16_t>(ctx.Turn);
  ctx.PlanetStore.WriteDetails(number, details);
  WriteOwnedRowLine(ctx.OutputReport, number, w, details,
                    ProductionValue(details.Population, details.Industry));
  ctx.Progress.AdvancePercent();
}

// The list under the title whose words are `title`. The kind goes by word
// 1, compared exactly.
void WriteList(ReportContext& ctx, const WordList& title) {
  if (title[1] == "Uninhabited") {
    WriteUninhabitedList(ctx, title);
  } else if (title[1] == "Unidentified") {
    WriteUnidentifiedList(ctx);
  } else {
    WriteOwnedList(ctx, title[1]);
  }
}

}  // namespace

void WriteOwnedList(ReportContext& ctx, std::string_view race) {
  ctx.OutputReport.WriteTableHead(TableTitle(race, "Planets"),
                                  kPlanetsColumnHeader);
  ForEachListRow(ctx.InputReport, [&](const WordList& words, std::size_t line) {
    WriteOwnedRow(ctx, words, line);
  });
  ctx.OutputReport.WriteEmptyLine();
}

void WritePlanets(ReportContext& ctx) {
  // Each row adds the step that the map check set (check_map.cc). A run
  // that has just built the store does no map check and leaves the step
  // 0, so its planets line stays at 0% up to "done.", as such a run's
  // console has always shown it.
  ctx.Progress.StartPercent("Planets");
  // Lists are taken in report order from where the input stands; the search
  // that finds no further title rewinds the input for the next section.
  // A title here is any line ending in "Planets", while the store's scans
  // take one whose word 2 is "Planets" (store_setup/report_scan.h). Both
  // agree on every "RACE Planets" title; each keeps the rule its pass has
  // always had, so an odd title line converts and numbers as before.
  std::string_view title_line;
  while (FindLineEnding(ctx.InputReport, "Planets", title_line)) {
    const std::size_t title_number = ctx.InputReport.LastLineNumber();
    WordList title;
    SplitWords(title_line, title);
    // The KT column header is passed over: each list writes its own.
    std::string_view column_header;
    if (!NextSquashedLine(ctx.InputReport, "NXY", column_header)) {
      FailNoColumnHeader(kNoPlanetListHeader, ctx.InputReport, title_line,
                         title_number, "the planet list", "N X Y ...");
    }
    WriteList(ctx, title);
  }
  if (!ctx.NFlag) WriteRememberedPlanets(ctx);
  ctx.Progress.EndPercent();
}

// The planet lists whose title names no race (uninhabited and unidentified
// planets), and the owned planets that the store remembers but this report
// no longer shows.

#include <cstddef>
#include <cstdint>
#include <string>

#include "context/report_context.h"
#include "planets/planet_store.h"
#include "sections/planet_lists.h"
#include "sections/table_title.h"
#include "text/numbers.h"
#include "text/words.h"

namespace {

constexpr char kUninhabitedHeader[] = "  #  X   Y     N\t\t     S\t   R  $  M";

// An uninhabited row: two blanks before N, S and R, and " 0 0" at the end.
void WriteUninhabitedRowLine(OutputReport& out, int number, const WordList& w,
                             const PlanetDetails& p) {
  out.WriteLine(number, "  ", w[2], ' ', w[3], "  ", w[1], "  ", p.Size, "  ",
                p.Resources, " 0 0");
}

// An unidentified row: P and I zero, and six zero fields after R.
void WriteUnidentifiedRowLine(OutputReport& out, int number, const WordList& w,
                              const PlanetDetails& p) {
  out.WriteLine(number, "  ", w[2], ' ', w[3], ' ', w[1], ' ', p.Size, " 0 0 ",
                p.Resources, " 0 0 0 0 0 0");
}

// A remembered planet's row: "seen_on_" and the turn stand in the second P
// column.
void WriteRememberedRowLine(OutputReport& out, int number,
                            const PlanetRecord& p) {
  out.WriteLine(number, ' ', p.X, ' ', p.Y, ' ', p.Name, ' ', p.Size, ' ',
                p.Population, ' ', p.Industry, ' ', p.Resources, " seen_on_",
                std::int32_t{p.SeenOnTurn}, " 0 0 0 0");
}

// Takes the uninhabited row `words` on input line `line` into its planet's
// record and writes the row out. The stored size and resources never
// shrink: a row that shows less, or nothing, keeps what an earlier report
// showed.
void WriteUninhabitedRow(ReportContext& ctx, const WordList& words,
                         std::size_t line) {
  const int number = ctx.ListRowPlanets.Find(ctx.PlanetStore, ctx.InputReport,
                                             ctx.Turn, words, line);
  PlanetDetails planet = ctx.PlanetStore.Records().DetailsOf(number);
  const Float48 size = StrToReal(words[4]);
  const Float48 resources = StrToReal(words[5]);
  if (planet.Size < size) planet.Size = size;
  if (planet.Resources < resources) planet.Resources = resources;
  planet.SeenOnTurn = static_cast<std::uint16_t>(ctx.Turn);
  ctx.PlanetStore.WriteDetails(number, planet);
  WriteUninhabitedRowLine(ctx.OutputReport, number, words, planet);
  ctx.Progress.AdvancePercent();
}

// Writes the unidentified row `words` on input line `line` with the stored
// values. A planet that the store knows as a race's is left out (unless
// the N flag is set): the remembered planets list it instead, since its
// turn is not renewed.
void WriteUnidentifiedRow(ReportContext& ctx, const WordList& words,
                          std::size_t line) {
  const int number = ctx.ListRowPlanets.Find(ctx.PlanetStore, ctx.InputReport,
                                             ctx.Turn, words, line);
  const StoreRecords& records = ctx.PlanetStore.Records();
  if (!ctx.NFlag && records.OwnerOf(number) != "Unidentified") return;
  WriteUnidentifiedRowLine(ctx.OutputReport, number, words,
                           records.DetailsOf(number));
  ctx.Progress.AdvancePercent();
}

// Whether record `n` is an owned planet whose details were last taken
// from a report before `turn`. Read from the record's bytes, for speed:
// most records are not, and need no decoding.
bool IsRemembered(const StoreRecords& records, int n, std::int16_t turn) {
  if (StandsForNoPlanet(records.XOf(n))) return false;
  const std::string_view owner = records.OwnerOf(n);
  if (owner == "Unidentified" || owner == "Uninhabited") return false;
  return static_cast<int>(records.SeenOnTurnOf(n)) < turn;
}

}  // namespace

void WriteUninhabitedList(ReportContext& ctx, const WordList& title) {
  ctx.OutputReport.WriteTableHead(TableTitle(title[1], title[2]),
                                  kUninhabitedHeader);
  ForEachListRow(ctx.InputReport, [&](const WordList& words, std::size_t line) {
    WriteUninhabitedRow(ctx, words, line);
  });
  ctx.OutputReport.WriteEmptyLine();
}

void WriteUnidentifiedList(ReportContext& ctx) {
  ctx.OutputReport.WriteTableHead("\t\tUnidentyfied Planets",
                                  kPlanetsColumnHeader);
  ForEachListRow(ctx.InputReport, [&](const WordList& words, std::size_t line) {
    WriteUnidentifiedRow(ctx, words, line);
  });
  ctx.OutputReport.WriteEmptyLine();
}

// Each planet gets a list of its own, in record order.
void WriteRememberedPlanets(ReportContext& ctx) {
  const StoreRecords& records = ctx.PlanetStore.Records();
  const int count = records.Count();
  for (int number = 0; number < count; ++number) {
    if (!IsRemembered(records, number, ctx.Turn)) continue;
    const PlanetRecord planet = records.Read(number);
    ctx.OutputReport.WriteTableHead(TableTitle(planet.Owner, "Planets"),
                                    kPlanetsColumnHeader);
    WriteRememberedRowLine(ctx.OutputReport, number, planet);
    ctx.Progress.AdvancePercent();
    ctx.OutputReport.WriteEmptyLine();
  }
}

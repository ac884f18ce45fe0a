#include "app/run.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "app/options.h"
#include "app/output_checks.h"
#include "app/report_files.h"
#include "base/fail.h"
#include "base/files.h"
#include "base/platform.h"
#include "context/file_names.h"
#include "context/report_context.h"
#include "context/run_stop.h"
#include "context/table_rows.h"
#include "planets/planet_store.h"
#include "sections/players_table.h"
#include "sections/section_writers.h"
#include "store_setup/store_setup.h"
#include "text/input_report.h"
#include "text/line_search.h"
#include "text/numbers.h"

namespace {

// Fail(kUsage) for an empty report name (""), as for none at all: alone
// or among several, it is no report to look for.
void FailIfNoReportName(const std::string& name) {
  if (name.empty()) Fail(kUsage, ExecutableSuffix());
}

// Race, game and turn from the header line; Fail(kNoReportHeader) when
// the report has none.
void ReadHeaderLine(ReportContext& ctx) {
  WordList words;
  if (!FindHeaderLine(ctx.InputReport, words)) {
    Fail(kNoReportHeader, {},
         NoHeaderLineDetail(ctx.InputReport,
                            IsPlanetStoreBytes(ctx.InputReport.Bytes())));
  }
  ctx.RaceName = words[8];
  ctx.GameName = words[3];
  ctx.Turn = static_cast<std::int16_t>(StrToLong(words[5]));
}

// PlayerCount is the players table's rows plus the empty line ending it.
void CountPlayers(ReportContext& ctx) {
  if (!FindPlayersTable(ctx.InputReport)) {
    Fail(kNoPlayersTable, {}, NoPlayersTableDetail(ctx.InputReport));
  }
  std::int16_t rows = 0;
  ForEachRow(ctx.InputReport, [&](std::string_view) { ++rows; });
  ctx.PlayerCount = static_cast<std::int16_t>(rows + 1);
}

// The sections in the order of the QUOR report. The input report has one
// read position, which the sections hand on: each either rewinds the input
// or goes on from where the one before stopped, and a search that fails
// leaves it rewound. The KT report's own order of sections is therefore
// part of its format. The ship types go on after the players table, the
// incoming groups after the bombings, the planets after the incoming
// groups, the ships in production after the routes and the groups after
// them; the others start at the top, where the section before leaves the
// input if they do not rewind it themselves.
void WriteSections(ReportContext& ctx) {
  WriteHeader(ctx);
  WriteBroadcast(ctx);
  WriteStatusOfPlayers(ctx);
  WriteShipTypes(ctx);
  WriteBattles(ctx);
  WriteBombings(ctx);
  WriteTextMap(ctx);
  WriteIncomingGroups(ctx);
  WritePlanets(ctx);
  // No later section changes the store: it goes to the disk meanwhile.
  ctx.PlanetStore.StartSyncing();
  WriteRoutes(ctx);
  WriteShipsInProduction(ctx);
  WriteGroups(ctx);
  WriteUnidentifiedGroups(ctx);
}

// A store whose file could not be closed once it was saved, synced and in
// place lost nothing: the line says so, and the run ends as converted.
std::string StoreClosedLine(const std::string& store_name, int error) {
  return "kt2quor: " + ShownName(store_name) + ": " + std::strerror(error) +
         " when closed, after it was saved and synced: the planet store is "
         "whole and in place";
}

// The run's last steps, here and nowhere else, in this order: the converted
// report whole on the disk; the output's checks once more, on the file they
// found; the report in place of the earlier file of its name; the store in
// place (a store built by this run takes its name only now); "All done". A
// stop before the report is in place leaves the earlier file as it was.
void PutResultsInPlace(ReportContext& ctx, const OutputNames& names,
                       const OutputTarget& target) {
  ctx.OutputReport.Finish();
  CheckOutputAgain(names, target);
  ctx.OutputReport.PutInPlace();
  if (const int error = ctx.PlanetStore.Close()) {
    ctx.Console.ErrorLine(StoreClosedLine(ctx.StoreName, error));
  }
  ctx.Console.WriteLine("All done, result in " + ShownName(ctx.OutputName));
}

// A report cut short on its way usually ends inside a line. Said, without
// stopping: a whole report may also lack its last line end.
std::string CutShortLine(const std::string& input_name,
                         const InputReport& input) {
  return "kt2quor: " + ShownName(input_name) + ":" +
         std::to_string(input.LineCount()) +
         ": the report ends inside this line, so it may be cut short; if so, "
         "convert the whole report";
}

// What an output name that sets the N flag does, and how to name it
// without: the player may have meant a plain name ("notes.rep").
std::string NFlagLine(const std::string& output_name) {
  const std::string_view plain = UsesWindowsNames() ? ".\\" : "./";
  const std::string shown = ShownName(output_name);
  // Typed as shown, the name it suggests converts without the flag, a
  // folder in front of it or a blank in it included.
  return "kt2quor: " + shown +
         ": the name begins with N, so the N flag is set: the store forgets "
         "the owner it remembers of every planet this report shows as "
         "unidentified, every unidentified planet is listed and the "
         "remembered planets are not; write " +
         TypedName(NameWithoutNFlag(output_name, plain)) +
         " to convert without it";
}

// `read_before`: a report of a command of several, read once already.
ConvertedReport Convert(ReportContext& ctx, const std::string& output_name,
                        bool read_before) {
  WriteBanner(ctx.Console);
  FailIfNoReportName(ctx.InputName);
  ctx.Console.Show();  // the banner stands while the report is read
  ctx.InputReport = ReadInputReport(ctx.InputName, read_before);
  ctx.ListRowPlanets = ListRowPlanets(ctx.InputReport.LineCount());
  ReadHeaderLine(ctx);
  if (ctx.InputReport.EndsInsideLine()) {
    ctx.Console.ErrorLine(CutShortLine(ctx.InputName, ctx.InputReport));
  }
  ctx.StoreName = StoreNameFor(ctx.GameName);
  ctx.OutputName = !output_name.empty()
                       ? output_name
                       : DefaultOutputName(ctx.RaceName, ctx.Turn);
  const OutputNames names{ctx.InputName,        ctx.OutputName, ctx.StoreName,
                          !output_name.empty(), read_before,    ctx.Turn};
  const OutputTarget target = CheckOutputBeforeStore(names);
  CheckStoreNotBesideReport(ctx.InputName, ctx.StoreName);
  ctx.NFlag = SetsNFlag(output_name);
  if (ctx.NFlag) ctx.Console.ErrorLine(NFlagLine(ctx.OutputName));
  const std::optional<std::int16_t> store_left_at_turn = SetUpPlanetStore(ctx);
  // Again just before the output is made: a build may have waited at its
  // questions meanwhile, and a report, a device or the store's temporary
  // file may have taken the output's name.
  CheckOutputAgain(names, target);
  ctx.OutputReport.Create(ctx.OutputName, target.file_name, target.placing);
  CountPlayers(ctx);
  ctx.Console.WriteLine("*** Writing report ***");
  WriteSections(ctx);
  ctx.Progress.EndSpinner();  // the unidentified groups' line
  // Shown while the files are written and synced.
  ctx.Console.Show();
  PutResultsInPlace(ctx, names, target);
  return ConvertedReport{ctx.InputName, ctx.Turn, ctx.StoreName,
                         store_left_at_turn};
}

// The groups section's planet draw: `draw_planet`, else one seeded from
// the clock when the section asks.
void SetUpPlanetDraw(ReportContext& ctx, const PlanetDraw& draw_planet) {
  if (draw_planet) {
    ctx.SeedDraw = [] {};
    ctx.DrawPlanet = draw_planet;
    return;
  }
  auto engine = std::make_shared<std::mt19937>();
  ctx.SeedDraw = [engine] {
    engine->seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
  };
  ctx.DrawPlanet = [engine](std::int32_t n) -> std::int32_t {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(*engine);
  };
}

}  // namespace

void WriteBanner(Console& console) {
  console.WriteLine("Rep-converter Orvane v3.5x/KT -> Orvane QUOR");
  console.WriteLine("Version " KT2QUOR_VERSION);
}

ReportStart ReadReportStart(const std::string& name, Console& console,
                            ConsoleInput& console_input) {
  FailIfNoReportName(name);
  ReportContext ctx(console, console_input);
  ctx.InputName = name;
  ctx.InputReport = ReadInputReport(name, true);
  if (IsConvertedReportLine(ctx.InputReport.ReadLine())) {
    return {.is_converted = true};
  }
  ctx.InputReport.Rewind();
  ReadHeaderLine(ctx);
  return {false, ctx.Turn, ctx.RaceName, ctx.GameName};
}

ReportRun ConvertReport(const std::string& input_name,
                        const std::string& output_name, Console& console,
                        ConsoleInput& console_input,
                        const PlanetDraw& draw_planet, bool read_before) {
  ReportContext ctx(console, console_input);
  ctx.InputName = input_name;
  SetUpPlanetDraw(ctx, draw_planet);
  std::optional<ConvertedReport> converted;
  const int status = StatusOfReportRun(ctx, [&] {
    converted = Convert(ctx, output_name, read_before);
    return 0;
  });
  return {status, std::move(converted)};
}

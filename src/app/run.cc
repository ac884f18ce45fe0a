#include "app/run.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <string_view>
#include <utility>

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
#include "sections/stop_details.h"
#include "store_setup/store_setup.h"
#include "text/input_report.h"
#include "text/line_search.h"
#include "text/numbers.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole input report, or Fail(kReportNotFound) when it cannot be
// opened; one larger than kLargestReport (a device or a pipe once that
// much is read) ends the run with FailIo (EFBIG).
InputReport ReadInputReport(const std::string& name) {
  // A folder is no report either.
  const std::unique_ptr<std::FILE, FileCloser> file(OpenFile(name, "rb"));
  if (!file) Fail(kReportNotFound);
  FileBytes read = ReadFileBelow(file.get(), name, kLargestReport + 1);
  if (read.size > kLargestReport) FailIo(name, EFBIG);
  return InputReport(std::move(read.bytes));
}

// Race, game and turn from the header line; Fail(kNoReportHeader) when
// the report has none.
void ReadHeaderLine(ReportContext& ctx) {
  WordList words;
  if (!FindHeaderLine(ctx.InputReport, words)) {
    Fail(kNoReportHeader, {}, NoHeaderLineDetail(ctx.InputReport));
  }
  ctx.RaceName = words[8];
  ctx.GameName = words[3];
  ctx.Turn = static_cast<std::int16_t>(StrToLong(words[5]));
}

// The output report never replaces the input report or the planet store,
// nor takes the name the store is built under.
void CheckOutputName(const ReportContext& ctx) {
  if (SameFile(ctx.OutputName, ctx.InputName) ||
      SameFile(ctx.OutputName, ctx.StoreName) ||
      SameFile(ctx.OutputName, TemporaryStoreName(ctx.StoreName))) {
    Fail(kOutputOverwritesInput);
  }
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

// The lines of --help on the N flag, each shorter than a console's 80
// columns.
constexpr std::string_view kNFlagHelp[] = {
    "An output whose own file name begins with N or n also sets the N flag:",
    "every unidentified planet is listed, remembered planets are not. A folder",
    "or drive in front does not count: new.rep and out/new.rep set the flag,",
    "notes/x.rep and N:\\q3.rep do not, nor does a name written as ./new.rep.",
};

void WriteBanner(Console& console) {
  console.WriteLine("Rep-converter Orvane v3.5x/KT -> Orvane QUOR");
  console.WriteLine("Version " KT2QUOR_VERSION);
}

// "-h", "--help" and "--version" as the first parameter answer and convert
// nothing; a report of such a name is converted when named as ./--help.
// The answer is the run's whole job: one that cannot be written ends it
// with FailIo naming standard output.
bool AnswerHelpOrVersion(Console& console,
                         const std::vector<std::string>& args) {
  if (args.empty()) return false;
  if (args[0] == "--version") {
    WriteBanner(console);
  } else if (args[0] == "-h" || args[0] == "--help") {
    WriteBanner(console);
    console.WriteLine(FailMessage(kUsage));
    for (const std::string_view line : kNFlagHelp) console.WriteLine(line);
  } else {
    return false;
  }
  console.Flush();
  if (console.OutputError() != 0) {
    FailIo("standard output", console.OutputError());
  }
  return true;
}

void Convert(ReportContext& ctx, const std::vector<std::string>& args) {
  WriteBanner(ctx.console);
  if (!args.empty()) ctx.InputName = args[0];
  if (args.size() >= 2) ctx.NFlag = SetsNFlag(args[1]);
  if (ctx.InputName.empty()) Fail(kUsage);
  ctx.console.Show();  // the banner stands while the report is read
  ctx.InputReport = ReadInputReport(ctx.InputName);
  ctx.ListRowPlanets = ListRowPlanets(ctx.InputReport.LineCount());
  ReadHeaderLine(ctx);
  ctx.StoreName = StoreNameFor(ctx.GameName);
  ctx.OutputName = args.size() >= 2 && !args[1].empty()
                       ? args[1]
                       : DefaultOutputName(ctx.RaceName, ctx.Turn);
  CheckOutputName(ctx);
  // A store built under the report's own name would replace it, and a
  // build reuses a file of its temporary name.
  if (SameFile(ctx.StoreName, ctx.InputName) ||
      SameFile(TemporaryStoreName(ctx.StoreName), ctx.InputName)) {
    Fail(kStoreOverwritesReport);
  }
  SetUpPlanetStore(ctx);
  CheckOutputName(ctx);
  ctx.OutputReport.Create(ctx.OutputName);
  CountPlayers(ctx);
  ctx.console.WriteLine("*** Writing report ***");
  WriteSections(ctx);
  ctx.progress.EndSpinner();  // the unidentified groups' line
  // Shown while the files are written and synced.
  ctx.console.Show();
  ctx.OutputReport.Close();
  // The last step: a store built by this run takes its name only now.
  ctx.PlanetStore.Close();
  ctx.console.WriteLine("All done, result in " + ctx.OutputName);
}

// The groups section's planet draw: the one `options` give, else one
// seeded from the clock when the section asks.
void SetUpPlanetDraw(ReportContext& ctx, const RunOptions& options) {
  if (options.draw_planet) {
    ctx.SeedDraw = [] {};
    ctx.DrawPlanet = options.draw_planet;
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

int RunConverter(const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err, ConsoleInput& console_input,
                 const RunOptions& options) {
  Console console(out, err, options.console_output);
  ReportContext ctx(console, console_input);
  SetUpPlanetDraw(ctx, options);
  try {
    if (!AnswerHelpOrVersion(console, args)) Convert(ctx, args);
    return 0;
  } catch (const RunStop& stop) {
    CloseAfterStop(ctx);
    console.ErrorLine(stop.message);
    const std::string detail = DetailLine(stop, "kt2quor", ctx.InputName);
    if (!detail.empty()) console.ErrorLine(detail);
    return stop.status;
  } catch (const std::bad_alloc&) {
    CloseAfterStop(ctx);
    console.ErrorLine(FailMessage(kOutOfMemory));
    return kOutOfMemory.status;
  } catch (const std::exception& error) {
    // Nothing else is thrown on purpose; should it happen, the run still
    // ends with one line and a failing status rather than a crash.
    CloseAfterStop(ctx);
    console.ErrorLine(FailMessage(kInternalError, error.what()));
    return kInternalError.status;
  }
}

#include "driver/run.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <new>
#include <random>
#include <stdexcept>

#include "driver/fail.h"
#include "driver/report_context.h"
#include "planets/build_store.h"
#include "planets/check_map.h"
#include "planets/planet_store.h"
#include "sections/section_writers.h"
#include "text/line_search.h"
#include "text/numbers.h"

namespace {

constexpr int kInternalErrorStatus = 70;

// Names taken from the report stay in the current directory: path
// separators, control characters and ":" (a drive or a file's side stream
// on Windows) become "_".
std::string SafeFileName(std::string_view from_report) {
  std::string name(from_report);
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':' ||
        static_cast<unsigned char>(c) < 32) {
      c = '_';
    }
  }
  return name;
}

std::string DefaultOutputName(const ReportContext& ctx) {
  return SafeFileName(ctx.RaceName.substr(0, 5)) +
         PadLeft(ctx.Turn, 3, '0') + ".rep";
}

// The same file on disk, or, for a file not made yet, the same path.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  const auto path_a = std::filesystem::absolute(a, error).lexically_normal();
  if (error) return false;
  const auto path_b = std::filesystem::absolute(b, error).lexically_normal();
  return !error && path_a == path_b;
}

// The whole input report, or Fail(2) when it cannot be opened.
InputReport ReadInputReport(const std::string& name) {
  std::error_code error;
  if (std::filesystem::is_directory(name, error)) Fail(2);
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) Fail(2);
  std::string bytes;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, n);
  }
  const bool failed = std::ferror(file) != 0;
  const int read_error = errno;
  std::fclose(file);
  if (failed) FailIo(name, read_error);
  return InputReport(bytes);
}

// The header line: word 1 "Orvane", word 6 "Report".
void ReadHeaderLine(ReportContext& ctx) {
  do {
    SplitWords(ctx.InputReport.ReadLine(), ctx.Words);
    if (ctx.Words[1] == "Orvane" && ctx.Words[6] == "Report") {
      ctx.RaceName = ctx.Words[8];
      ctx.GameName = ctx.Words[3];
      ctx.Turn = static_cast<std::int16_t>(StrToLong(ctx.Words[5]));
      return;
    }
  } while (!ctx.InputReport.AtEnd());
  Fail(3);
}

// The output report never replaces the input report or the planet store,
// nor takes the name the store is built under.
void CheckOutputName(const ReportContext& ctx) {
  if (SameFile(ctx.OutputName, ctx.InputName) ||
      SameFile(ctx.OutputName, ctx.StoreName) ||
      SameFile(ctx.OutputName, TemporaryStoreName(ctx.StoreName))) {
    Fail(5);
  }
}

// Looks for the store at most this often: each look after the first
// follows a build by another run that put the store in place meanwhile.
constexpr int kStoreLooks = 3;

void OpenOrBuildPlanetStore(ReportContext& ctx) {
  // A build reuses a file of its temporary name; a report of that name
  // would be lost.
  if (SameFile(ctx.StoreName, ctx.InputName) ||
      SameFile(TemporaryStoreName(ctx.StoreName), ctx.InputName)) {
    throw RunStop{5, "Planet store would overwrite the input report"};
  }
  for (int look = 0; look < kStoreLooks; ++look) {
    if (OpenPlanetStore(ctx.PlanetStore, ctx.StoreName)) {
      CheckMap(ctx);
      return;
    }
    if (BuildPlanetStore(ctx)) return;
  }
  FailStoreInUse(ctx.StoreName);
}

// PlayerCount is the players table's rows plus the empty line ending it.
void CountPlayers(ReportContext& ctx) {
  ctx.PlayerCount = 0;
  if (!NextSquashedLine(ctx.InputReport, "StatusofPlayers", ctx.FoundLine) ||
      !NextSquashedLine(ctx.InputReport, "NDWSCPI#R", ctx.FoundLine)) {
    Fail(99);
  }
  do {
    ++ctx.PlayerCount;
  } while (!ctx.InputReport.ReadLine().empty());
}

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
  WriteRoutes(ctx);
  WriteShipsInProduction(ctx);
  WriteGroups(ctx);
  WriteUnidentifiedGroups(ctx);
}

void WriteBanner(Console& console) {
  console.WriteLine("Rep-converter Orvane v3.5x/KT -> Orvane QUOR");
  console.WriteLine("Version 2.3");
}

// "-h", "--help" and "--version" as the first parameter answer and convert
// nothing; a report of such a name is converted when named as ./--help.
bool AnswerHelpOrVersion(Console& console,
                         const std::vector<std::string>& args) {
  if (args.empty()) return false;
  if (args[0] == "--version") {
    WriteBanner(console);
    return true;
  }
  if (args[0] != "-h" && args[0] != "--help") return false;
  WriteBanner(console);
  console.WriteLine(FailMessage(1));
  console.WriteLine(
      "An output name beginning with N or n also sets the N flag: every "
      "unidentified planet is listed, remembered planets are not.");
  return true;
}

void Convert(ReportContext& ctx, const std::vector<std::string>& args) {
  WriteBanner(ctx.console);
  if (!args.empty()) ctx.InputName = args[0];
  if (args.size() >= 2 && !args[1].empty() &&
      std::toupper(static_cast<unsigned char>(args[1][0])) == 'N') {
    ctx.NFlag = true;
  }
  if (ctx.InputName.empty()) Fail(1);
  ctx.InputReport = ReadInputReport(ctx.InputName);
  ReadHeaderLine(ctx);
  ctx.StoreName = SafeFileName(ctx.GameName) + ".mkt";
  ctx.OutputName = args.size() >= 2 && !args[1].empty() ? args[1]
                                                        : DefaultOutputName(ctx);
  CheckOutputName(ctx);
  OpenOrBuildPlanetStore(ctx);
  CheckOutputName(ctx);
  ctx.OutputReport.Create(ctx.OutputName);
  ctx.InputReport.Rewind();
  CountPlayers(ctx);
  ctx.console.WriteLine("*** Writing report ***");
  WriteSections(ctx);
  ctx.console.WriteLine("\bdone.");
  ctx.OutputReport.Close();
  ClosePlanetStore(ctx.PlanetStore);
  ctx.console.WriteLine("All done, result in " + ctx.OutputName);
}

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

void CloseQuietly(ReportContext& ctx) {
  ctx.OutputReport.Flush(/*quiet=*/true);
  ReleasePlanetStore(ctx.PlanetStore);
}

}  // namespace

int RunConverter(const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err, ConsoleInput& console_input,
                 const RunOptions& options) {
  Console console(out, err);
  ReportContext ctx(console, console_input);
  SetUpPlanetDraw(ctx, options);
  if (AnswerHelpOrVersion(console, args)) return 0;
  try {
    Convert(ctx, args);
    return 0;
  } catch (const RunStop& stop) {
    CloseQuietly(ctx);
    console.ErrorLine(stop.message);
    return stop.status;
  } catch (const std::bad_alloc&) {
    CloseQuietly(ctx);
    console.ErrorLine("Out of memory");
    return ENOMEM;
  } catch (const std::exception& error) {
    // Nothing else is thrown on purpose; should it happen, the run still
    // ends with one line and a failing status rather than a crash.
    CloseQuietly(ctx);
    console.ErrorLine(std::string("Internal error: ") + error.what());
    return kInternalErrorStatus;
  }
}

// Runs whole conversions on arbitrary bytes, in a scratch folder of its own.
//
// The input is a report, optionally followed by a unit separator (byte 31)
// and what the user types; without one the user answers any key and a
// space size of 200. Each input is converted three times:
//   1. as the first report in an empty folder, so the store is built from
//      turn 0, or interactively from a later turn;
//   2. against an existing sound store: the one the first run built, or
//      else a small store of that game written here. An odd-sized input
//      names the output "new.rep", which sets the N flag;
//   3. against that store with its first two records overwritten by the
//      report's last bytes, as another program might have left it.
// After each run the fuzzer aborts when a promise of the converter is
// broken: a failed run gives a non-zero status and the error lines a stop
// promises (ErrorLinesAsPromised), a good one 0 and no error line but the
// notes on older turns, the report is unchanged, no temporary store is
// left, nothing appears beside the scratch folder, a store keeps its number
// of records (an older turn's run all its bytes), and the second run left a
// sound store's header record as it was.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_fixture.h"
#include "context/file_names.h"
#include "planets/planet_record.h"
#include "planets/planet_store.h"
#include "report_testing.h"
#include "scratch_folder.h"
#include "store_testing.h"
#include "test_files.h"
#include "text/float48.h"
#include "text/input_report.h"
#include "text/line_search.h"
#include "text/words.h"

namespace fs = std::filesystem;

namespace {

constexpr char kReportName[] = "in.rep";
constexpr char kConsoleSeparator = '\x1f';
constexpr char kDefaultAnswers[] = "y\n200\n";

fs::path scratch_parent;  // holds only the folder "work"
fs::path scratch;         // the current folder of every conversion

void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

struct FuzzInput {
  std::string report;
  std::string answers;
};

FuzzInput SplitInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t separator = bytes.rfind(kConsoleSeparator);
  if (separator == std::string::npos) return {bytes, kDefaultAnswers};
  return {bytes.substr(0, separator), bytes.substr(separator + 1)};
}

// The store's file name as the converter makes it from the header line;
// empty when the report has none.
std::string StoreNameOf(const std::string& report) {
  InputReport input = ReportOf(report);
  WordList words;
  if (!FindHeaderLine(input, words)) return "";
  return StoreNameFor(words[3]);
}

// A store of space size 200 with planets where the example reports have
// theirs.
std::string SmallStore() {
  struct Spot {
    double x, y;
    const char* name;
  };
  const Spot spots[] = {{10, 20, "1"},     {5, 5, "2"},      {2, 3, "Vega"},
                        {15, 12, "Deneb"}, {10, 4, "Rigel"}, {7, 18, "4"}};
  std::vector<PlanetRecord> records = {HeaderRecord(ToFloat48(200))};
  for (const Spot& spot : spots) {
    records.push_back(Planet(spot.x, spot.y, spot.name, "Mutants", 5));
  }
  return EncodePlanetRecords(records);
}

void ClearScratch() {
  for (const auto& entry : fs::directory_iterator(".")) {
    fs::remove_all(entry.path());
  }
}

// The lines on standard error are those a command promises: a converted
// report named as a report is left out with a line of its own; a report
// whose last line has no line end is said to be perhaps cut short once its
// header is found; an output name that sets the N flag gets its line; a run
// that stops gives its message, at most one detail line ("kt2quor: ..."),
// and for a command of several reports "Left unconverted: ..."; the notes
// on older turns converted against a store come last.
bool ErrorLinesAsPromised(const std::vector<std::string>& lines, int status) {
  std::size_t i = 0;
  const auto next_starts_with = [&](std::string_view start) {
    return i < lines.size() && lines[i].starts_with(start);
  };
  while (i < lines.size() &&
         lines[i].ends_with(": a converted report, left out")) {
    ++i;
  }
  if (i < lines.size() && lines[i].starts_with("kt2quor: ") &&
      lines[i].ends_with(": the report ends inside this line, so it may be "
                         "cut short; if so, convert the whole report")) {
    ++i;
  }
  // An output name that sets the N flag says so once its checks are made.
  if (next_starts_with("kt2quor: new.rep: the name begins with N, so the N "
                       "flag is set: ")) {
    ++i;
  }
  if (status != 0) {
    if (i == lines.size()) return false;
    ++i;  // the message
    if (next_starts_with("kt2quor: ")) ++i;
    if (next_starts_with("Left unconverted: ")) ++i;
  }
  while (next_starts_with("Note: ")) ++i;
  return i == lines.size();
}

// The command's standard error.
std::string Convert(const std::vector<std::string>& args,
                    const std::string& answers) {
  const CommandRun run =
      RunWholeCommand({.args = args,
                       .console_input = answers,
                       .options = {.draw_planet = FixedPlanetDraw()}});
  std::vector<std::string> lines;
  std::istringstream errors(run.err);
  for (std::string line; std::getline(errors, line);) lines.push_back(line);
  Require(run.err.empty() || run.err.back() == '\n', "every error line ends");
  Require(ErrorLinesAsPromised(lines, run.status),
          run.status == 0 ? "a converted report gives no error line but notes"
                          : "a failed run gives its message and at most one "
                            "detail line");
  return run.err;
}

void CheckFolder(const std::string& report) {
  Require(ReadBytes(kReportName) == report, "the input report is unchanged");
  // A store's name ends in ".mkt" and its temporary name in ".mkt.tmp";
  // a game's own name may hold ".mkt.tmp" anywhere ("a.mkt.tmp.b.mkt").
  for (const auto& entry : fs::directory_iterator(".")) {
    Require(!entry.path().filename().string().ends_with(".mkt.tmp"),
            "no temporary store is left behind");
  }
  std::size_t beside = 0;
  for ([[maybe_unused]] const auto& entry :
       fs::directory_iterator(scratch_parent)) {
    ++beside;
  }
  Require(beside == 1, "nothing is written outside the current folder");
}

void CheckStore(const std::string& store_name) {
  std::error_code error;
  if (store_name.empty() || !fs::is_regular_file(store_name, error)) return;
  const std::string bytes = ReadBytes(store_name);
  Require(IsSoundStoreSize(bytes.size()),
          "a store is a whole number of records");
  const PlanetRecord header =
      DecodePlanetRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()));
  Require(header.X.value == kHeaderRecordX, "record 0 is the header record");
}

// The current folder is the scratch folder while an input runs, and the
// folder the fuzzer was started in otherwise, where its corpus paths lead.
class InScratch {
 public:
  InScratch() : home_(fs::current_path()) { fs::current_path(scratch); }
  ~InScratch() { fs::current_path(home_); }
  InScratch(const InScratch&) = delete;
  InScratch& operator=(const InScratch&) = delete;

 private:
  fs::path home_;
};

// Converts against the store as it stands; returns its bytes afterwards.
std::string ConvertAgainstStore(const FuzzInput& input,
                                const std::string& store_name,
                                const std::string& output_name) {
  const std::string before = ReadBytes(store_name);
  const std::string err = Convert({kReportName, output_name}, "");
  CheckFolder(input.report);
  const std::string after = ReadBytes(store_name);
  Require(after.size() == before.size(),
          "a checked store keeps its number of records");
  const bool older_turn = err.starts_with("Note: turn ") ||
                          err.find("\nNote: turn ") != std::string::npos;
  Require(!older_turn || after == before,
          "an older turn leaves the store as it was");
  return after;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch_parent = MakeScratchFolder("kt2quor-fuzz");
  scratch = scratch_parent / "work";
  fs::create_directory(scratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  InScratch in_scratch;
  ClearScratch();
  const FuzzInput input = SplitInput(data, size);
  const std::string store_name = StoreNameOf(input.report);
  WriteBytes(kReportName, input.report);

  Convert({kReportName}, input.answers);
  CheckFolder(input.report);
  CheckStore(store_name);

  if (store_name.empty()) return 0;
  std::error_code error;
  if (!fs::exists(store_name, error)) WriteBytes(store_name, SmallStore());
  if (!fs::is_regular_file(store_name, error)) return 0;
  const std::string sound = ReadBytes(store_name);
  const std::string checked =
      ConvertAgainstStore(input, store_name, size % 2 ? "new.rep" : "out.rep");
  CheckStore(store_name);
  Require(
      checked.compare(0, kPlanetRecordSize, sound, 0, kPlanetRecordSize) == 0,
      "the header record never changes");

  std::string damaged = checked;
  const std::size_t n =
      std::min({damaged.size(), 2 * kPlanetRecordSize, input.report.size()});
  damaged.replace(0, n, input.report, input.report.size() - n, n);
  WriteBytes(store_name, damaged);
  ConvertAgainstStore(input, store_name, "out.rep");
  return 0;
}

// When the planet store's changes reach the file, with real processes: a
// run changes its records in memory and writes them to the file when it
// closes the store, or when it stops through a failure. A run killed before
// that leaves the store as it was, and the next run of the same report
// redoes every change; a save that fails part-way keeps what was written
// and ends the run with one line naming the store.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "converter_process.h"
#include "drawn_planets.h"
#include "edge_runs.h"
#include "generated_game.h"
#include "planets/planet_record.h"
#include "small_report.h"
#include "test_files.h"

namespace {

// "" when the stores hold the same bytes; else where they part.
std::string StoreDifference(const std::string& expected,
                            const std::string& actual) {
  if (expected.size() != actual.size()) {
    return "sizes " + std::to_string(expected.size()) + " and " +
           std::to_string(actual.size());
  }
  for (std::size_t at = 0; at < expected.size(); at += kPlanetRecordSize) {
    if (expected.compare(at, kPlanetRecordSize, actual, at,
                         kPlanetRecordSize) != 0) {
      return "record " + std::to_string(at / kPlanetRecordSize);
    }
  }
  return "";
}

// "" when the reports are the same text; else the first line that differs.
std::string ReportDifference(const std::string& expected,
                             const std::string& actual) {
  if (expected == actual) return "";
  std::size_t line_start = 0;
  int line = 1;
  for (std::size_t at = 0;
       at < expected.size() && at < actual.size() && expected[at] == actual[at];
       ++at) {
    if (expected[at] == '\n') {
      line_start = at + 1;
      ++line;
    }
  }
  const auto line_of = [line_start](const std::string& text) {
    return text.substr(line_start, text.find("\r\n", line_start) - line_start);
  };
  return "line " + std::to_string(line) + ": expected \"" + line_of(expected) +
         "\", got \"" + line_of(actual) + "\"";
}

int ChangedRecords(const std::string& before, const std::string& after) {
  int changed = 0;
  for (std::size_t at = 0; at + kPlanetRecordSize <= before.size();
       at += kPlanetRecordSize) {
    changed += before.compare(at, kPlanetRecordSize, after, at,
                              kPlanetRecordSize) != 0;
  }
  return changed;
}

std::set<std::string> NamesOf(const std::map<std::string, std::string>& files) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : files) names.insert(name);
  return names;
}

constexpr int kGamePlanets = 3000;
const std::string kGameStore = "synth.mkt";
const std::string kLaterReport = "turn005.rep";
const std::string kLaterOutput = "Mutan005.rep";
const std::string kEarlierReport = "an earlier conversion of turn 5\r\n";

// The turn-0 store of a generated game, built by the converter itself.
std::string BuildTurn0Store(const GeneratedGame& game) {
  ScratchFolder scratch;
  WriteBytes("turn000.rep", game.turn0);
  const Outcome build = RunToEnd({"turn000.rep"}, "");
  EXPECT_EQ(0, build.status) << build.err;
  return ReadBytes(kGameStore);
}

// A check run of a later turn, killed with SIGKILL at moments spread from
// its start to a little past its end, each in a fresh folder holding the
// turn-0 store and an earlier converted report of the turn. Killed before
// the close, the run leaves the store as it was; killed after, the store
// holds every change; killed while saving, some of them. The earlier report
// is then whole, or the new one is (a temporary file of the run may hold
// it, whole or in part), never a cut one. Whatever the moment, the next run
// of the report ends as an uninterrupted run does: the same console, the
// same output report (but for the planets drawn at random) and the same
// store, byte for byte.
TEST(PlanetStoreSave, ARunKilledAtAnyMomentIsRedoneByTheNextRun) {
  const GeneratedGame game = GenerateGame(kGamePlanets);
  const std::string turn0_store = BuildTurn0Store(game);
  ASSERT_EQ((kGamePlanets + 1) * kPlanetRecordSize, turn0_store.size());

  std::map<std::string, std::string> reference;
  std::string reference_console;
  Clock::duration whole_run;
  {
    ScratchFolder scratch;
    WriteBytes(kGameStore, turn0_store);
    WriteBytes(kLaterReport, game.later);
    const auto started = Clock::now();
    const Outcome check = RunToEnd({kLaterReport}, "");
    whole_run = Clock::now() - started;
    ASSERT_EQ(0, check.status) << check.err;
    reference = Contents();
    reference_console = check.out;
  }
  // The run has much to lose: most records change, and groups in space
  // draw their planets.
  ASSERT_GT(ChangedRecords(turn0_store, reference[kGameStore]),
            kGamePlanets / 2);
  const MaskedReport reference_report =
      MaskDrawnPlanets(reference[kLaterOutput], kGamePlanets);
  ASSERT_GT(reference_report.masked, 0);
  EXPECT_TRUE(reference_report.out_of_range.empty());

  // Moments from 0 to 5/4 of a whole run. A run's length varies (under the
  // sanitizers most), so the longest uninterrupted run seen so far sets it.
  constexpr int kMoments = 20;
  for (int moment = 0; moment <= kMoments; ++moment) {
    const std::string what = "moment " + std::to_string(moment);
    ScratchFolder scratch;
    WriteBytes(kGameStore, turn0_store);
    WriteBytes(kLaterReport, game.later);
    WriteBytes(kLaterOutput, kEarlierReport);
    {
      Converter run({kLaterReport});
      std::this_thread::sleep_for(whole_run * moment * 5 / (4 * kMoments));
      kill(run.pid(), SIGKILL);
      run.Wait();
    }
    // The report stays, the store holds each record as it was or as the
    // run made it, and the converted report is the earlier one or the new
    // one, whole.
    auto after = Contents();
    for (const std::string& name : LeftoverReports(
             after, reference_report.text, what, [](const std::string& bytes) {
               return MaskDrawnPlanets(bytes, kGamePlanets).text;
             })) {
      std::filesystem::remove(name);
      after.erase(name);
    }
    EXPECT_EQ(NamesOf(reference), NamesOf(after)) << what;
    EXPECT_TRUE(after[kLaterReport] == game.later) << what;
    EXPECT_TRUE(EachRecordOldOrNew(turn0_store, reference[kGameStore],
                                   after[kGameStore]))
        << what;
    const std::string& output = after[kLaterOutput];
    EXPECT_TRUE(output == kEarlierReport ||
                MaskDrawnPlanets(output, kGamePlanets).text ==
                    reference_report.text)
        << what << ": a cut report of " << output.size() << " bytes";
    const auto started = Clock::now();
    const Outcome rerun = RunToEnd({kLaterReport}, "");
    whole_run = std::max(whole_run, Clock::now() - started);
    EXPECT_EQ(0, rerun.status) << what << ": " << rerun.err;
    EXPECT_EQ(reference_console, rerun.out) << what;
    auto contents = Contents();
    EXPECT_EQ(NamesOf(reference), NamesOf(contents)) << what;
    EXPECT_EQ("", StoreDifference(reference[kGameStore], contents[kGameStore]))
        << what;
    const MaskedReport report =
        MaskDrawnPlanets(contents[kLaterOutput], kGamePlanets);
    EXPECT_EQ("", ReportDifference(reference_report.text, report.text)) << what;
    EXPECT_TRUE(report.out_of_range.empty()) << what;
  }
}

// A report of the game "full" for the Mutants: the players table, the
// text map of space size 300 (empty) and `lists`.
std::string FullReport(int turn, int own_planets, const std::string& lists) {
  return SmallReport("full", turn, own_planets, 300, lists);
}

// Turn 0: 299 uninhabited planets, planet n at n,1 with size 10 and
// resources 5. Its store is 300 records of 101 bytes.
std::string FullTurn0Report() {
  std::string rows;
  for (int n = 1; n <= 299; ++n) {
    rows += std::to_string(n) + " " + std::to_string(n) + " 1 10 5\r\n";
  }
  return FullReport(0, 0,
                    "Uninhabited Planets\r\n\r\nN X Y S R\r\n" + rows + "\r\n");
}

// Turn 1: the Mutants now own planet 3, whose record lies below the size
// limit of the test, and planet 250, far above it.
std::string FullTurn1Report() {
  return FullReport(1, 2,
                    "Mutants Planets\r\n\r\nN X Y S P I R P $ M C\r\n"
                    "Nova 3 1 12.5 100 20 3.5 p8 10 0 5\r\n"
                    "Far 250 1 40 8 4 2 Drone 1 2 3\r\n\r\n");
}

// The converted report of turn 1: space size 300 gives the map size 610,
// the store holds 299 planets, one player row gives 2 players. L is
// I + (P - I) / 4: 40.00 for Nova, 5.00 for Far. Every other planet is
// uninhabited, so none is listed as remembered.
const std::string kFullTurn1Output =
    "\tMutants Report for Orvane QUOR full Turn 1 Dez comz adnaznachna\r\n"
    "\t\tOrvane QUOR version 3.xx convertion by Oskvel\r\n"
    "\r\n"
    "\t\t\tSize: 610  Planets: 299  Players: 2\r\n"
    "\r\n"
    "\t\tYour vote:\r\n"
    "\r\n"
    "R   V\r\n"
    "Mutants 1.00\r\n"
    "\r\n"
    "\t\tStatus of Players (total 1.00 votes)\r\n"
    "\r\n"
    "N D W S C P I # R V\r\n"
    "Mutants\t1.00 1.00 1.00 0.00 1000.00 100.00 2  - 1.00\r\n"
    "Unidentyfied  0 0 0 0 0 0 0 War 0\r\n"
    "\r\n"
    "\t\tMap around (152.50,152.50) size 610\r\n"
    "\r\n"
    "0,0\t\t\t\t\t\t\t\t\t610,0\r\n" +
    std::string(80, '-') + "\r\n" + std::string(80, '-') +
    "\r\n"
    "610,0\t\t\t\t\t\t\t\t\t610,610\r\n"
    "\r\n"
    "\t\tMutants Planets\r\n"
    "\r\n"
    "  #  X   Y     N\t\t     S\t P   I   R  P   $  M  C  L\r\n"
    "3  3 1 Nova 12.50 100 20 3.50 p8 10 0 5 40.00\r\n"
    "250  250 1 Far 40.00 8 4 2.00 Drone 1 2 3 5.00\r\n"
    "\r\n";

// The console of turn 1 up to the store's close: each percentage step is
// 100 / 299, so two rows show 0 and 1.
const std::string kFullTurn1ConsoleToClose =
    "Rep-converter Orvane v3.5x/KT -> Orvane QUOR\n"
    "Version 2.3.1\n"
    "Checking map...  0%\b\b\b\b  0%\b\b\b\b  1%\b\b\b\b done.\n"
    "*** Writing report ***\n"
    "Header... done.\n"
    "Broadcast message... done.\n"
    "Status of Players... done.\n"
    "Ship types...  \bdone.\n"
    "Text map... done\n"
    "Planets...  0%\b\b\b\b  0%\b\b\b\b  1%\b\b\b\b done.\n"
    "Groups...  \b0 groups found. Done.\n"
    "Unidentified groups...  \bdone.\n";

std::string Bytes(std::initializer_list<int> bytes) {
  std::string text;
  for (int byte : bytes) text += static_cast<char>(byte);
  return text;
}

// A string field: its length byte, its characters, zeros to 20.
std::string StringField(const std::string& text) {
  return static_cast<char>(text.size()) + text +
         std::string(20 - text.size(), '\0');
}

// Record 3 after "Nova 3 1 12.5 100 20 3.5 p8 10 0 5" of turn 1: the map
// check's name and owner, the planets section's details and turn; the
// production stays as the build stored it.
const std::string kNovaRecord =
    Bytes({0x82, 0, 0, 0, 0, 0x40}) +  // X 3 = 1.5 * 2^1
    Bytes({0x81, 0, 0, 0, 0, 0x00}) +  // Y 1
    Bytes({0x84, 0, 0, 0, 0, 0x48}) +  // Size 12.5 = 1.5625 * 2^3
    Bytes({0x82, 0, 0, 0, 0, 0x60}) +  // Resources 3.5 = 1.75 * 2^1
    Bytes({0x87, 0, 0, 0, 0, 0x48}) +  // Population 100 = 1.5625 * 2^6
    Bytes({0x85, 0, 0, 0, 0, 0x20}) +  // Industry 20 = 1.25 * 2^4
    Bytes({0x01, 0x00}) +              // SeenOnTurn 1
    StringField("0") + StringField("Mutants") + StringField("Nova");

// Record 250 after "Far 250 1 40 8 4 2 Drone 1 2 3" of turn 1.
const std::string kFarRecord =
    Bytes({0x88, 0, 0, 0, 0, 0x7A}) +  // X 250 = 1.953125 * 2^7
    Bytes({0x81, 0, 0, 0, 0, 0x00}) +  // Y 1
    Bytes({0x86, 0, 0, 0, 0, 0x20}) +  // Size 40 = 1.25 * 2^5
    Bytes({0x82, 0, 0, 0, 0, 0x00}) +  // Resources 2
    Bytes({0x84, 0, 0, 0, 0, 0x00}) +  // Population 8
    Bytes({0x83, 0, 0, 0, 0, 0x00}) +  // Industry 4
    Bytes({0x01, 0x00}) +              // SeenOnTurn 1
    StringField("0") + StringField("Mutants") + StringField("Far");

// Records 0 to 99 lie below this size; a write beyond it fails.
constexpr rlim_t kSizeLimit = 100 * kPlanetRecordSize;

// Turn 1 of "full" run with files limited to kSizeLimit bytes, SIGXFSZ
// ignored so that a write past the limit fails with EFBIG instead of ending
// the process. The save, one write from record 3 to record 250, stops at
// the limit: what lies before it is in the file, record 250 is not, and the
// run ends with the store's name and the reason. The output report, far
// below the limit, is complete. The next run, without the limit, redoes
// every change.
TEST(PlanetStoreSave, AFailedSaveNamesTheStoreAndKeepsWhatWasWritten) {
  ScratchFolder scratch;
  WriteBytes("full000.rep", FullTurn0Report());
  const Outcome build = RunToEnd({"full000.rep"}, "");
  ASSERT_EQ(0, build.status) << build.err;
  const std::string built = ReadBytes("full.mkt");
  ASSERT_EQ(300 * kPlanetRecordSize, built.size());
  ASSERT_GT(built.size(), kSizeLimit);
  WriteBytes("full001.rep", FullTurn1Report());

  Converter limited({"full001.rep"}, /*ignore_hangup=*/false, [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kSizeLimit, kSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  limited.Answer("");
  EXPECT_EQ(EFBIG, limited.Wait());  // 27
  EXPECT_EQ("full.mkt: File too large\n", limited.err());
  EXPECT_EQ(kFullTurn1ConsoleToClose, limited.out());
  EXPECT_EQ(kFullTurn1Output, ReadBytes("Mutan001.rep"));
  std::string saved_below = built;
  saved_below.replace(3 * kPlanetRecordSize, kPlanetRecordSize, kNovaRecord);
  EXPECT_EQ("", StoreDifference(saved_below, ReadBytes("full.mkt")));
  EXPECT_EQ((std::set<std::string>{"Mutan000.rep", "Mutan001.rep", "full.mkt",
                                   "full000.rep", "full001.rep"}),
            FolderEntries());

  const Outcome rerun = RunToEnd({"full001.rep"}, "");
  EXPECT_EQ(0, rerun.status) << rerun.err;
  EXPECT_EQ(kFullTurn1ConsoleToClose + "All done, result in Mutan001.rep\n",
            rerun.out);
  EXPECT_EQ(kFullTurn1Output, ReadBytes("Mutan001.rep"));
  std::string saved_whole = saved_below;
  saved_whole.replace(250 * kPlanetRecordSize, kPlanetRecordSize, kFarRecord);
  EXPECT_EQ("", StoreDifference(saved_whole, ReadBytes("full.mkt")));
}

}  // namespace

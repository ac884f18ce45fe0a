#include "store_setup/build_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "base/fail.h"
#include "build_store_testing.h"
#include "context_peers.h"
#include "planets/planet_store.h"
#include "section_fixture.h"
#include "text/numbers.h"
#include "text/words.h"

namespace {

using build_store_testing::Build;
using build_store_testing::Built;

const std::string kFrame(80, '-');

std::string TurnZeroReport(const std::string& bottom_corner,
                           const std::string& lists) {
  return "Orvane KT g turn 0 Report for Mutants\r\n\r\n"
         "0,0                  200,0\r\n" +
         kFrame + "\r\n   o\r\n" + kFrame + "\r\n" + bottom_corner +
         "\r\n\r\n" + lists;
}

// The record a turn-0 build keeps for a row is the one the planets
// section's look-up of that row finds: for rows placed by their numbers,
// numbers given twice, rows placed elsewhere (0, a name, one too large), a
// place given twice, and a place beyond the map's planets; rows without a
// record kept are looked up.
TEST(BuildPlanetStore, KeepsForEachRowTheRecordItsLookUpFinds) {
  const std::string report = TurnZeroReport("0,200.00        200.00,200.00",
                                            "Mutants Planets\r\n\r\n"
                                            " N X Y S P I R P $ M C\r\n"
                                            "1 10 20 5 100 20 3 p8 10 0 5\r\n"
                                            "3 30 40 6 50 10 1.5\r\n"
                                            "3 31 41 6 50 10 1.5\r\n"
                                            "0 50 50 1\r\n"
                                            "Home 60 60 1\r\n"
                                            "40000 70 70 1\r\n"
                                            "5 10 20 2\r\n"
                                            "6 60000 80 2\r\n"
                                            "7 90 90 2\r\n"
                                            "7 60001 91 2\r\n\r\n"
                                            "Uninhabited Planets\r\n\r\n"
                                            " N X Y S\r\n"
                                            "2 1 2 2.5\r\n"
                                            "8 31 41 1\r\n");
  int kept = 0;
  int checked = 0;
  PartSetup setup;
  setup.report = report;
  setup.skip_lines = 1;
  const PartRun run = RunPart(setup, [&](ReportContext& ctx) {
    BuildPlanetStore(ctx);
    const ListRowPlanets& found = ctx.ListRowPlanets;
    ctx.InputReport.Rewind();
    WordList words;
    for (std::size_t line = 0; line < ctx.InputReport.LineCount(); ++line) {
      const std::string_view text = ctx.InputReport.ReadLine();
      if (!ListRowPlanetsPeer::Kept(found, line)) continue;
      ++kept;
      SplitWords(text, words);
      const int number =
          FindPlanetNumberByPosition(ctx.PlanetStore, StrToReal(words[2]),
                                     StrToReal(words[3]), words[1])
              .value_or(-1);
      EXPECT_EQ(number, ListRowPlanetsPeer::Kept(found, line))
          << "line " << line << ": " << text;
      ++checked;
    }
  });
  EXPECT_EQ(0, run.status) << run.errors;
  // Kept: 1, the second 3, 5, 2 and 8. Not kept: the first 3 (its record
  // went to the second), 0, Home, 40000 (placed after the rest), 6 (beyond
  // the planets) and both 7s (the second, beyond them, took the record).
  EXPECT_EQ(5, kept);
  EXPECT_EQ(kept, checked);
}

// Turn-0 reports: planets placed by their numbers; rows numbered past the
// end or with no place go after the last record.
TEST(BuildPlanetStore, FromTurnZeroPlacesPlanetsByTheirNumbers) {
  // A turn-0 report, and the console, store dump and sizes its build makes.
  struct TurnZeroCase {
    const char* what;
    std::string report;
    std::string console;
    std::string dump;
    std::int16_t space_size, map_size, planet_count;
  };
  const TurnZeroCase cases[] = {
      {"planet 3 skipped: its record stays filler",
       TurnZeroReport("0,200.00        200.00,200.00",
                      "Mutants Planets\r\n\r\n"
                      " N X Y S P I R P $ M C\r\n"
                      "1 10 20 5 100 20 3 p8 10 0 5\r\n"
                      "2 30 40 6 50 10 1.5\r\n\r\n"
                      "Uninhabited Planets\r\n\r\n"
                      " N X Y S\r\n"
                      "4 60 70 2.5"),
       // three rows counted, one step after the rewind, three placed
       "Getting planet positions...  \b/\b-\b\\\b|\b/\b-\b\\\b3planets.\n",
       "0\t65000\t0\t200\t0\t0\t0\t0\t\t\t\t(header)\n"
       "1\t10\t20\t5\t3\t100\t20\t0\tp8\tMutants\t1\n"
       "2\t30\t40\t6\t1.5\t50\t10\t0\t0\tMutants\t2\n"
       "3\t65000\t0\t200\t0\t0\t0\t0\t\t\t\t(filler)\n"
       "4\t60\t70\t2.5\t0\t0\t0\t0\t0\tUninhabited\t4\n",
       200, 410, 3},
      // Rows numbered past the end or without a place.
      {"a number past the end, and rows without a place",
       TurnZeroReport("0,150.5    150.5,150.5",
                      "Ants Planets\r\n"
                      "N X Y\r\n"
                      "1 1 1\r\n"
                      "9 4 4\r\n"
                      "0 2 2\r\n"
                      "Home 3 3\r\n"
                      "40000 5 5\r\n\r\n"
                      "Unidentified Planets\r\n"),  // last line: no list
       "Getting planet positions...  \b/\b-\b\\\b|\b/\b-\b\\\b|\b/\b-\b\\"
       "\b5planets.\n",
       "0\t65000\t0\t150\t0\t0\t0\t0\t\t\t\t(header)\n"
       "1\t1\t1\t0\t0\t0\t0\t0\t0\tAnts\t1\n"
       "2\t65000\t0\t150\t0\t0\t0\t0\t\t\t\t(filler)\n"
       "3\t65000\t0\t150\t0\t0\t0\t0\t\t\t\t(filler)\n"
       "4\t65000\t0\t150\t0\t0\t0\t0\t\t\t\t(filler)\n"
       "5\t65000\t0\t150\t0\t0\t0\t0\t\t\t\t(filler)\n"
       "6\t65000\t0\t150\t0\t0\t0\t0\t\t\t\t(filler)\n"
       "7\t65000\t0\t150\t0\t0\t0\t0\t\t\t\t(filler)\n"
       "8\t65000\t0\t150\t0\t0\t0\t0\t\t\t\t(filler)\n"
       "9\t4\t4\t0\t0\t0\t0\t0\t0\tAnts\t9\n"
       "10\t2\t2\t0\t0\t0\t0\t0\t0\tAnts\t0\n"
       "11\t3\t3\t0\t0\t0\t0\t0\t0\tAnts\tHome\n"
       "12\t5\t5\t0\t0\t0\t0\t0\t0\tAnts\t40000\n",
       150, 310, 5},
      // No store holds a record 31000: a row of that number or more goes
      // after the last record, as one below 1 does.
      {"rows numbered 31000 and 31001",
       TurnZeroReport("0,200.00        200.00,200.00",
                      "Ants Planets\r\n"
                      "N X Y\r\n"
                      "1 1 1\r\n"
                      "31000 4 4\r\n"
                      "31001 5 5\r\n"
                      "2 2 2\r\n\r\n"),
       "Getting planet positions...  \b/\b-\b\\\b|\b/\b-\b\\\b|\b/"
       "\b4planets.\n",
       "0\t65000\t0\t200\t0\t0\t0\t0\t\t\t\t(header)\n"
       "1\t1\t1\t0\t0\t0\t0\t0\t0\tAnts\t1\n"
       "2\t2\t2\t0\t0\t0\t0\t0\t0\tAnts\t2\n"
       "3\t65000\t0\t200\t0\t0\t0\t0\t\t\t\t(filler)\n"
       "4\t65000\t0\t200\t0\t0\t0\t0\t\t\t\t(filler)\n"
       "5\t4\t4\t0\t0\t0\t0\t0\t0\tAnts\t31000\n"
       "6\t5\t5\t0\t0\t0\t0\t0\t0\tAnts\t31001\n",
       200, 410, 4},
  };
  for (const TurnZeroCase& c : cases) {
    const Built b = Build(c.report, 0);
    ExpectPartRun(c.what, {.console = c.console}, b.run);
    EXPECT_EQ(c.dump, b.dump) << "case " << c.what;
    EXPECT_EQ(c.space_size, b.space_size) << "case " << c.what;
    EXPECT_EQ(c.map_size, b.map_size) << "case " << c.what;
    EXPECT_EQ(c.planet_count, b.planet_count) << "case " << c.what;
    EXPECT_EQ("Orvane KT g turn 0 Report for Mutants", b.run.next_line)
        << "case " << c.what;
    // Written whole, the build takes the store's name at the close (the dump
    // is of the file of that name).
    EXPECT_EQ((std::set<std::string>{"out.rep", "test.mkt.tmp"}), b.files)
        << "case " << c.what;
  }
}

TEST(BuildPlanetStore, FromTurnZeroWithoutBothFrameLinesLeavesNoFile) {
  const std::string report =
      "Orvane KT g turn 0 Report for Mutants\r\n" + kFrame +
      "\r\n0,200 200,200\r\n\r\nMutants Planets\r\n\r\nN X Y\r\n1 1 1\r\n";
  const Built b = Build(report, 0);
  ExpectPartRun("one frame line",
                {.status = 100, .console = "Getting planet positions...  "},
                b.run);
  EXPECT_EQ(std::set<std::string>{"out.rep"}, b.files);
}

// Spinner frames: `count` steps, the first being step `from` + 1 after the
// reset ("/", "-", "\\", "|", ...).
std::string Spins(int from, int count) {
  static const char* const kFrames[] = {"\b|", "\b/", "\b-", "\b\\"};
  std::string frames;
  for (int step = from + 1; step <= from + count; ++step) {
    frames += kFrames[step % 4];
  }
  return frames;
}

// A planet list of `rows` rows numbered from `first` on.
std::string NumberedRows(int first, int rows) {
  std::string list = "Mutants Planets\r\n\r\nN X Y\r\n";
  for (int n = first; n < first + rows; ++n) {
    list += std::to_string(n) + " " + std::to_string(n) + " 0\r\n";
  }
  return list + "\r\n";
}

// No build makes a store of 31000 records: the record that would be the
// 31000th stops it at once (before the placing pass, when the counting pass
// finds too many rows), with the store's name and EFBIG; one fewer is
// built. The console shows where it stopped.
TEST(BuildPlanetStore, NeverMakesAStoreOf31000Records) {
  const std::string start = "Getting planet positions...  ";
  const std::string asked =
      start +
      "\b\b\b\b:\n"
      "It is recommended to use the 0-turn's report for this.\n"
      "To stop and switch reports now press ESC\n"
      "Please specify orvane size: Getting 'em...  ";
  struct Case {
    const char* what;
    int turn;
    std::string lists;
    int status;
    std::string console;  // up to the count, or all of it when stopped
    int records;          // the store's, when built
  };
  const Case cases[] = {
      {"30998 rows of turn 0", 0, NumberedRows(1, 30998), 0,
       start + Spins(0, 30998) + Spins(30998, 1) + Spins(30999, 30998) +
           "\b30998planets.\n",
       30999},
      {"30999 rows of turn 0", 0, NumberedRows(1, 30999), EFBIG,
       start + Spins(0, 30999), 0},
      {"one row numbered 30998", 0, NumberedRows(30998, 1), 0,
       start + Spins(0, 3) + "\b1planets.\n", 30999},
      {"one row numbered 30999", 0, NumberedRows(30999, 1), EFBIG,
       start + Spins(0, 2), 0},
      {"30998 rows of turn 5", 5, NumberedRows(1, 30998), 0,
       asked + Spins(0, 30998) + "\b30998planets.\n", 30999},
      {"30999 rows of turn 5", 5, NumberedRows(1, 30999), EFBIG,
       asked + Spins(0, 30998), 0},
  };
  for (const Case& c : cases) {
    const std::string report =
        c.turn == 0 ? TurnZeroReport("0,200.00        200.00,200.00", c.lists)
                    : "Orvane KT g turn 5 Report for Mutants\r\n\r\n" + c.lists;
    const Built b = Build(report, c.turn, "y100\n");
    EXPECT_EQ(c.status, b.run.status) << "case " << c.what;
    EXPECT_EQ(c.console, b.run.console) << "case " << c.what;
    if (c.status != 0) {
      EXPECT_EQ("test.mkt: File too large\n", b.run.errors)
          << "case " << c.what;
      EXPECT_EQ(std::set<std::string>{"out.rep"}, b.files) << "case " << c.what;
      continue;
    }
    EXPECT_EQ(c.records * kPlanetRecordSize, b.run.store_bytes.size())
        << "case " << c.what;
  }
}

}  // namespace

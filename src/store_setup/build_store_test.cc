#include "store_setup/build_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "base/fail.h"
#include "context_peers.h"
#include "planets/planet_store.h"
#include "planets/store_dump.h"
#include "section_fixture.h"
#include "test_files.h"
#include "text/numbers.h"
#include "text/words.h"

#ifdef __linux__
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#endif

namespace {

const std::string kFrame(80, '-');

// What a build left: the context's values and the folder's files, also
// when it stopped.
struct Built {
  PartRun run;
  std::int16_t space_size = 0;
  std::int16_t map_size = 0;
  std::int16_t planet_count = 0;
  std::string first_line_after;  // the input must be rewound
  std::set<std::string> files;
  std::string dump;
};

Built Build(const std::string& report, int turn, const std::string& typed = "",
            int console_error = 0) {
  Built b;
  PartSetup setup;
  setup.report = report;
  setup.console_input = typed;
  setup.console_error = console_error;
  setup.skip_lines = 1;  // the header line
  setup.setup = [turn](ReportContext& ctx) { ctx.Turn = turn; };
  b.run = RunPart(setup, [&](ReportContext& ctx) {
    try {
      BuildPlanetStore(ctx);
    } catch (...) {
      b.files = FolderEntries();
      throw;
    }
    b.files = FolderEntries();
    b.space_size = ctx.SpaceSize;
    b.map_size = ctx.MapSize;
    b.planet_count = ctx.PlanetCount;
    b.first_line_after = ctx.InputReport.ReadLine();
  });
  if (!b.run.store_bytes.empty()) DumpPlanetStore(b.run.store_bytes, b.dump);
  return b;
}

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
      int number = -1;
      try {
        number =
            FindPlanetNumberByPosition(ctx.PlanetStore, StrToReal(words[2]),
                                       StrToReal(words[3]), words[1]);
      } catch (const RunStop&) {
      }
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

TEST(BuildPlanetStore, FromTurnZeroPlacesPlanetsByTheirNumbers) {
  struct Case {
    const char* what;
    std::string report;
    std::string console;
    std::string dump;
    std::int16_t space_size, map_size, planet_count;
  };
  const Case cases[] = {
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
  };
  for (const Case& c : cases) {
    const Built b = Build(c.report, 0);
    EXPECT_EQ(0, b.run.status) << "case " << c.what << ": " << b.run.errors;
    EXPECT_EQ(c.console, b.run.console) << "case " << c.what;
    EXPECT_EQ(c.dump, b.dump) << "case " << c.what;
    EXPECT_EQ(c.space_size, b.space_size) << "case " << c.what;
    EXPECT_EQ(c.map_size, b.map_size) << "case " << c.what;
    EXPECT_EQ(c.planet_count, b.planet_count) << "case " << c.what;
    EXPECT_EQ("Orvane KT g turn 0 Report for Mutants", b.first_line_after)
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
  EXPECT_EQ(100, b.run.status);
  EXPECT_EQ("Getting planet positions...  ", b.run.console);
  EXPECT_EQ("Problem #100\n", b.run.errors);
  EXPECT_EQ(std::set<std::string>{"out.rep"}, b.files);
}

const char kTurnFiveReport[] =
    "Orvane KT g turn 5 Report for Mutants\r\n\r\n"
    "Mutants Planets\r\n\r\n"
    " N X Y S P I R P\r\n"
    "Home 10 20 5 100 20 3 p8\r\n"
    "7 30 40 6\r\n\r\n"
    "Unidentified Planets\r\n\r\n"
    " N X Y\r\n"
    "12 50 60\r\n\r\n";

const char kTurnFivePlanets[] =
    "1\t10\t20\t5\t3\t100\t20\t5\tp8\tMutants\tHome\n"
    "2\t30\t40\t6\t0\t0\t0\t5\t0\tMutants\t7\n"
    "3\t50\t60\t0\t0\t0\t0\t5\t0\tUnidentified\t12\n";

TEST(BuildPlanetStore, InteractivelyAsksAndNumbersInReportOrder) {
  const std::string warned =
      "Getting planet positions...  \b\b\b\b:\n"
      "It is recommended to use the 0-turn's report for this.\n"
      "To stop and switch reports now press ESC\n";
  const std::string asked = warned + "Please specify orvane size: ";
  const std::string getting = asked + "Getting 'em...  ";
  const std::string built = getting + "\b/\b-\b\\\b3planets.\n";
  struct Case {
    std::string typed;
    int status;
    std::string console;
    std::string errors;
    std::string header;  // the header record's Size when built
    std::int16_t map_size;
    std::string unread = "";  // the answer's line is read, nothing after it
  };
  const Case cases[] = {
      {"\x1b", 4, warned, "Ok\n", "", 0},
      {"\x1bmore\n", 4, warned, "Ok\n", "", 0, "more\n"},
      {"", 4, warned, "Ok\n", "", 0},  // the console input ended
      {"y0\n", 4, getting, "Ok\n", "", 0},
      {"y-0 7\nnext\n", 4, getting, "Ok\n", "", 0, "next\n"},
      {"yabc\n", 106, asked, "Invalid numeric format\n", "", 0},
      {"yabc 90\nnext\n", 106, asked, "Invalid numeric format\n", "", 0,
       "next\n"},
      {"y", 106, asked, "Invalid numeric format\n", "", 0},
      {"y \r\n\t", 106, asked, "Invalid numeric format\n", "", 0},
      {"y12x\n", 106, asked, "Invalid numeric format\n", "", 0},
      {"y1.5\n", 106, asked, "Invalid numeric format\n", "", 0},
      {"y32768\n", 106, asked, "Invalid numeric format\n", "", 0},
      {"y-32769\n", 106, asked, "Invalid numeric format\n", "", 0},
      {"y0000000000000000000000000000000000001 2\nnext", 106, asked,
       "Invalid numeric format\n", "", 0, "next"},
      {"y \r\n 200\n", 0, built, "", "200", 410},
      {"\r+200", 0, built, "", "200", 410},
      {"y-3", 0, built, "", "-3", 4},
      {"y-32768 9", 0, built, "", "-32768", 10},
      {"y32767\n", 0, built, "", "32767", 8},  // 2 * 32767 + 10 in 16 bits
      {"y100 90\nnext\n", 0, built, "", "100", 210, "next\n"},
      {"x\n\n200\t \r\n\r\nnext", 0, built, "", "200", 410, "\r\nnext"},
  };
  for (const Case& c : cases) {
    const Built b = Build(kTurnFiveReport, 5, c.typed);
    EXPECT_EQ(c.status, b.run.status) << "case " << c.typed;
    EXPECT_EQ(c.console, b.run.console) << "case " << c.typed;
    EXPECT_EQ(c.errors, b.run.errors) << "case " << c.typed;
    EXPECT_EQ(c.unread, b.run.console_unread) << "case " << c.typed;
    if (c.status != 0) {
      EXPECT_EQ(std::set<std::string>{"out.rep"}, b.files)
          << "case " << c.typed;
      continue;
    }
    EXPECT_EQ("0\t65000\t0\t" + c.header + "\t0\t0\t0\t0\t\t\t\t(header)\n" +
                  kTurnFivePlanets,
              b.dump)
        << "case " << c.typed;
    EXPECT_EQ(c.map_size, b.map_size) << "case " << c.typed;
    EXPECT_EQ(3, b.planet_count) << "case " << c.typed;
    EXPECT_EQ("Orvane KT g turn 5 Report for Mutants", b.first_line_after)
        << "case " << c.typed;
  }
}

// A failed read of the console input ends the build as an I/O error, the
// digits read before it never making a size.
TEST(BuildPlanetStore, AFailedConsoleReadIsNoAnswer) {
  for (const char* typed : {"", "y", "y54", "y54 "}) {
    const Built b = Build(kTurnFiveReport, 5, typed, EIO);
    EXPECT_EQ(EIO, b.run.status) << "case " << typed;
    EXPECT_EQ("standard input: Input/output error\n", b.run.errors)
        << "case " << typed;
    EXPECT_EQ(std::set<std::string>{"out.rep"}, b.files) << "case " << typed;
  }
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

// Endless input without a line end (or of blank lines only) is refused
// after 64 KiB of it, never read on for ever.
TEST(BuildPlanetStore, RefusesAnAnswerThatNeverEnds) {
  for (const char blank : {'7', ' ', '\n'}) {
    const std::string typed = "y" + std::string(1 << 20, blank);
    const Built b = Build(kTurnFiveReport, 5, typed);
    EXPECT_EQ(106, b.run.status) << "case " << int{blank};
    EXPECT_EQ(std::string((1 << 20) - (1 << 16), blank), b.run.console_unread)
        << "case " << int{blank};
  }
}

#ifdef __linux__

// Reads the terminal's screen output until `wanted` shows or 10 s pass.
bool ReadScreenUntil(int master, const std::string& wanted,
                     std::string& screen) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (screen.find(wanted) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return false;
    screen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// Waits until the program has the terminal in single-key mode.
bool WaitForKeyMode(int master) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(10);
  termios t;
  while (std::chrono::steady_clock::now() < deadline) {
    if (tcgetattr(master, &t) == 0 && !(t.c_lflag & ICANON)) return true;
    usleep(1000);
  }
  return false;
}

TEST(BuildPlanetStore, ReadsTheKeyFromATerminalWithoutEchoOrEnter) {
  ScratchFolder scratch;
  std::cout.flush();
  std::cerr.flush();
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The build, with the terminal as its console.
    StandardConsoleInput input;
    Console console(std::cout, std::cerr);
    ReportContext ctx(console, input);
    ctx.Turn = 5;
    ctx.StoreName = "test.mkt";
    ctx.InputReport = InputReport(kTurnFiveReport);
    ctx.InputReport.ReadLine();
    int status = 0;
    try {
      BuildPlanetStore(ctx);
      ClosePlanetStore(ctx.PlanetStore);
    } catch (const RunStop& stop) {
      console.ErrorLine(stop.message);
      status = stop.status;
    }
    console.Flush();  // as the run does at its end
    _exit(status);
  }
  struct Reaper {
    pid_t pid;
    int status = -1;
    ~Reaper() {
      if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
      }
    }
  } reaper{child};

  std::string screen;
  ASSERT_TRUE(WaitForKeyMode(master)) << screen;
  ASSERT_EQ(1, write(master, "q", 1));  // one key, no Enter
  ASSERT_TRUE(ReadScreenUntil(master, "size: ", screen)) << screen;
  ASSERT_EQ(2, write(master, "7\r", 2));  // a typed line, echoed
  ASSERT_TRUE(ReadScreenUntil(master, "planets.\r\n", screen)) << screen;
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  reaper.pid = 0;
  close(master);

  EXPECT_EQ(
      "Getting planet positions...  \b\b\b\b:\r\n"
      "It is recommended to use the 0-turn's report for this.\r\n"
      "To stop and switch reports now press ESC\r\n"
      "Please specify orvane size: 7\r\n"
      "Getting 'em...  \b/\b-\b\\\b3planets.\r\n",
      screen);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string dump;
  EXPECT_TRUE(DumpPlanetStore(ReadBytes("test.mkt"), dump));
  EXPECT_EQ(std::string("0\t65000\t0\t7\t0\t0\t0\t0\t\t\t\t(header)\n") +
                kTurnFivePlanets,
            dump);
}

#endif  // __linux__

}  // namespace

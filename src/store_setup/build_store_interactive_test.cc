#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "base/fail.h"
#include "build_store_testing.h"
#include "context/run_stop.h"
#include "planets/planet_store.h"
#include "planets/store_dump.h"
#include "report_testing.h"
#include "stop_testing.h"
#include "store_setup/build_store.h"
#include "test_files.h"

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

using build_store_testing::Build;
using build_store_testing::Built;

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

// A typed answer to the size question, and how the build ends with it.
struct AnswerCase {
  std::string typed;
  int status;
  std::string console;
  std::string errors;
  std::string header;  // the header record's Size when built
  std::int16_t map_size;
  std::string unread = "";  // the answer's line is read, nothing after it
};

// The answers typed on turn 5, with the console and store each ends in.
std::vector<AnswerCase> AnswerCases() {
  const std::string warned =
      "Getting planet positions...  \b\b\b\b:\n"
      "It is recommended to use the 0-turn's report for this.\n"
      "To stop and switch reports now press ESC\n";
  const std::string asked = warned + "Please specify orvane size: ";
  const std::string getting = asked + "Getting 'em...  ";
  const std::string built = getting + "\b/\b-\b\\\b3planets.\n";
  // The stop's two lines: its message, then why and what to do.
  const auto stopped = [](const std::string& why) {
    return "Ok\nkt2quor: test.rep: " + why +
           "; no planet store was made: convert the game's turn-0 report "
           "first, or run again and answer the two questions\n";
  };
  const auto invalid = [](const std::string& why) {
    return "Invalid numeric format\nkt2quor: test.rep: " + why +
           "; no planet store was made: run again and type the game's space "
           "size\n";
  };
  const auto typed = [&](const std::string& shown) {
    return invalid("the space size typed, \"" + shown +
                   "\", is no whole number from -32768 to 32767");
  };
  const std::string esc = stopped("Esc was pressed at the question");
  const std::string ended =
      invalid("the console input ended before a space size was typed");
  return {
      {"\x1b", 4, warned, esc, "", 0},
      {"\x1bmore\n", 4, warned, esc, "", 0, "more\n"},
      {"", 4, warned,
       stopped("the console input ended at the question, which counts as Esc"),
       "", 0},
      {"y0\n", 4, getting, stopped("the space size typed was 0"), "", 0},
      {"y-0 7\nnext\n", 4, getting, stopped("the space size typed was 0"), "",
       0, "next\n"},
      {"yabc\n", 106, asked, typed("abc"), "", 0},
      {"yabc 90\nnext\n", 106, asked, typed("abc"), "", 0, "next\n"},
      {"y", 106, asked, ended, "", 0},
      {"y \r\n\t", 106, asked, ended, "", 0},
      {"y12x\n", 106, asked, typed("12x"), "", 0},
      {"y1.5\n", 106, asked, typed("1.5"), "", 0},
      {"y32768\n", 106, asked, typed("32768"), "", 0},
      {"y-32769\n", 106, asked, typed("-32769"), "", 0},
      // Only the first 32 characters of a longer answer are kept.
      {"y0000000000000000000000000000000000001 2\nnext", 106, asked,
       typed(std::string(32, '0') + "..."), "", 0, "next"},
      {"y \r\n 200\n", 0, built, "", "200", 410},
      {"\r+200", 0, built, "", "200", 410},
      {"y-3", 0, built, "", "-3", 4},
      {"y-32768 9", 0, built, "", "-32768", 10},
      {"y32767\n", 0, built, "", "32767", 8},  // 2 * 32767 + 10 in 16 bits
      {"y100 90\nnext\n", 0, built, "", "100", 210, "next\n"},
      {"x\n\n200\t \r\n\r\nnext", 0, built, "", "200", 410, "\r\nnext"},
  };
}

TEST(BuildPlanetStore, InteractivelyAsksAndNumbersInReportOrder) {
  for (const AnswerCase& c : AnswerCases()) {
    const Built b = Build(kTurnFiveReport, 5, c.typed);
    ExpectPartRun(
        c.typed, {.status = c.status, .console = c.console, .errors = c.errors},
        b.run);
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
    EXPECT_EQ("Orvane KT g turn 5 Report for Mutants", b.run.next_line)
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

// The terminal's screen through the build: the key is not echoed, the line is.
const char kTerminalScreen[] =
    "Getting planet positions...  \b\b\b\b:\r\n"
    "It is recommended to use the 0-turn's report for this.\r\n"
    "To stop and switch reports now press ESC\r\n"
    "Please specify orvane size: 7\r\n"
    "Getting 'em...  \b/\b-\b\\\b3planets.\r\n";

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
    ctx.InputReport = ReportOf(kTurnFiveReport);
    ctx.InputReport.ReadLine();
    const RunStop stop = StopOf([&] {
      BuildPlanetStore(ctx);
      ctx.PlanetStore.Close();
    });
    if (stop.status != 0) {
      CloseAfterStop(ctx);
      console.ErrorLine(stop.message);
    }
    console.Flush();  // as the run does at its end
    _exit(stop.status);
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

  EXPECT_EQ(kTerminalScreen, screen);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string dump;
  EXPECT_TRUE(DumpPlanetStore(ReadBytes("test.mkt"), dump));
  EXPECT_EQ(std::string("0\t65000\t0\t7\t0\t0\t0\t0\t\t\t\t(header)\n") +
                kTurnFivePlanets,
            dump);
}

#endif  // __linux__

}  // namespace

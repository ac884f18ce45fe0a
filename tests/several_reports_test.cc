// Commands of several reports that leave a report out by the times its
// files were written: a turn converted already, and the older of two
// files of one race and turn. A case folder cannot set those times.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "small_report.h"
#include "store_testing.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(KT2QUOR_E2E_CASES) / "planets_three_turns";

// Standard output sent to a file, and the planet draw of the case folders.
RunOptions ToAFile() {
  RunOptions options;
  options.console_output = ConsoleOutput::kFile;
  options.draw_planet = FixedPlanetDraw();
  return options;
}

CommandRun Command(const std::vector<std::string>& args) {
  return RunWholeCommand({.args = args, .options = ToAFile()});
}

// The reports that a command's standard output says it converted.
std::string Converted(const CommandRun& run) {
  std::string done;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("All done, result in ")) done += line.substr(20) + " ";
  }
  return done;
}

// Makes `name` written `seconds` from now, so that times compare whatever
// the file system's clock steps.
void WrittenIn(const std::string& name, int seconds) {
  fs::last_write_time(
      name, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

// The three turns' reports, fetched a minute ago; turns 0 and 1 converted
// one by one since.
void LayOutGameAfterTurn1() {
  for (const char* turn :
       {"1/in/kt000.rep", "2/in/kt001.rep", "3/in/kt002.rep"}) {
    const std::string name = fs::path(turn).filename().string();
    fs::copy_file(kGame / turn, name);
    WrittenIn(name, -60);
  }
  ASSERT_EQ(0, Command({"kt000.rep"}).status);
  ASSERT_EQ(0, Command({"kt001.rep"}).status);
}

// The first line of `name` with `from` in it replaced by `to`.
void EditFirstLine(const std::string& name, const std::string& from,
                   const std::string& to) {
  std::string bytes = ReadBytes(name);
  const std::size_t at = bytes.find(from);
  ASSERT_LT(at, bytes.find('\n'));
  bytes.replace(at, from.size(), to);
  WriteBytes(name, bytes);
}

const char kTurns0And1Left[] =
    "kt2quor: converted already, left out: kt000.rep, kt001.rep\n";
const char kTurn0Left[] = "kt2quor: converted already, left out: kt000.rep\n";

// A turn is left out only when each of its files says it was converted:
// the store has seen it, its default output is its conversion, written
// after the report was.
TEST(SeveralReports, LeaveOutATurnOnlyWhenItIsConvertedAlready) {
  struct Case {
    std::string name;
    std::function<void()> change;
    std::string err;
    std::string converted;
    int status = 0;
  };
  const Case cases[] = {
      {"as converted", [] {}, kTurns0And1Left, "Mutan002.rep "},
      {"turn 1 fetched again since", [] { WrittenIn("kt001.rep", 60); },
       kTurn0Left, "Mutan001.rep Mutan002.rep "},
      {"written at the same time",
       [] {
         fs::last_write_time("kt001.rep", fs::last_write_time("Mutan001.rep"));
       },
       kTurns0And1Left, "Mutan002.rep "},
      {"the conversion of another turn",
       [] { EditFirstLine("Mutan001.rep", "Turn 1 ", "Turn 7 "); }, kTurn0Left,
       "Mutan001.rep Mutan002.rep "},
      {"the same turn written otherwise",
       [] { EditFirstLine("Mutan001.rep", "Turn 1 ", "Turn 01 "); },
       kTurns0And1Left, "Mutan002.rep "},
      {"the conversion of another race",
       [] { EditFirstLine("Mutan001.rep", "Mutants", "Mutantz"); }, kTurn0Left,
       "Mutan001.rep Mutan002.rep "},
      {"the conversion of another game",
       [] { EditFirstLine("Mutan001.rep", "tiny", "tinY"); }, kTurn0Left,
       "Mutan001.rep Mutan002.rep "},
      {"a KT report under the output's name",
       [] {
         fs::copy_file("kt001.rep", "Mutan001.rep",
                       fs::copy_options::overwrite_existing);
       },
       kTurn0Left, "", 5},
      {"no conversion", [] { fs::remove("Mutan001.rep"); }, kTurn0Left,
       "Mutan001.rep Mutan002.rep "},
      {"a store that has not seen turn 1",
       [] {
         WriteBytes("tiny.mkt", UndumpPlanetStore(
                                    ReadBytes(kGame / "1/out/tiny.mkt.dump")));
       },
       kTurn0Left, "Mutan001.rep Mutan002.rep "},
      {"no store", [] { fs::remove("tiny.mkt"); }, "",
       "Mutan000.rep Mutan001.rep Mutan002.rep "},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    LayOutGameAfterTurn1();
    c.change();
    // What is left out stays byte for byte; each conversion is the
    // game's, and the store after any is the one after turn 2.
    auto expected = Contents();
    const CommandRun run = Command({"kt002.rep", "kt001.rep", "kt000.rep"});
    EXPECT_EQ(c.status, run.status) << c.name << ": " << run.err;
    EXPECT_EQ(c.err, run.err.substr(0, c.err.size())) << c.name;
    EXPECT_EQ(c.converted, Converted(run)) << c.name;
    for (int turn = 0; turn <= 2; ++turn) {
      const std::string output = "Mutan00" + std::to_string(turn) + ".rep";
      if (c.converted.find(output) != std::string::npos) {
        expected[output] =
            ReadBytes(kGame / std::to_string(turn + 1) / "out" / output);
      }
    }
    if (!c.converted.empty()) {
      expected["tiny.mkt"] =
          UndumpPlanetStore(ReadBytes(kGame / "3/out/tiny.mkt.dump"));
    }
    EXPECT_EQ(expected, Contents()) << c.name;
  }
}

// A damaged store, or one that cannot be read, leaves nothing out: the
// runs meet it as they would alone.
TEST(SeveralReports, LeaveOutNothingAgainstAStoreThatCannotBeRead) {
  ScratchFolder scratch;
  LayOutGameAfterTurn1();
  WriteBytes("tiny.mkt", std::string(100, 'x'));
  const auto before = Contents();
  const CommandRun run = Command({"kt000.rep", "kt001.rep", "kt002.rep"});
  EXPECT_EQ(6, run.status);
  EXPECT_EQ(before, Contents());
  EXPECT_EQ(std::string::npos, run.err.find("converted already")) << run.err;
  EXPECT_NE(std::string::npos,
            run.err.find("Left unconverted: kt000.rep, kt001.rep, kt002.rep"))
      << run.err;
}

// More than five reports converted already are named by the first and
// the last in turn order.
TEST(SeveralReports, NameManyConvertedAlreadyByTheFirstAndTheLast) {
  ScratchFolder scratch;
  const std::string lists =
      "Mutants Planets\r\n\r\n"
      "N X Y S P I R P $ M C\r\n"
      "1 5 5 10 110 25 3 p8 10 0 5\r\n\r\n";
  std::vector<std::string> args;
  for (int turn = 0; turn <= 7; ++turn) {
    const std::string name = "t" + std::to_string(turn) + ".rep";
    WriteBytes(name, SmallReport("g", turn, 1, 40, lists));
    WrittenIn(name, -60);
    if (turn < 7) {
      ASSERT_EQ(0, Command({name}).status) << name;
    }
    args.insert(args.begin(), name);
  }
  const CommandRun run = Command(args);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(
      "kt2quor: 7 reports converted already, left out: t0.rep to t6.rep\n",
      run.err);
  EXPECT_EQ("Mutan007.rep ", Converted(run));
  const CommandRun again = Command(args);
  EXPECT_EQ(0, again.status);
  EXPECT_EQ("", again.out);
  EXPECT_EQ(
      "kt2quor: nothing to convert: every report named is converted already\n",
      again.err);
}

// Two files of one race and turn would write one converted report: the
// one written last converts, of equal times the last in turn order.
TEST(SeveralReports, OfOneRaceAndTurnOnlyTheNewestFileConverts) {
  struct Case {
    int first_written;  // seconds from now; the other at -60
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {-120,
       {"kt001.rep", "again.rep", "kt000.rep"},
       "kt2quor: kt001.rep: turn 1 of Mutants again, older than again.rep, "
       "left out\n"},
      {-10,
       {"kt001.rep", "again.rep"},
       "kt2quor: again.rep: turn 1 of Mutants again, older than kt001.rep, "
       "left out\n"},
      {-60,
       {"kt001.rep", "again.rep"},
       "kt2quor: kt001.rep: turn 1 of Mutants again, older than again.rep, "
       "left out\n"},
      {-60,
       {"again.rep", "kt001.rep"},
       "kt2quor: again.rep: turn 1 of Mutants again, older than kt001.rep, "
       "left out\n"},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    fs::copy_file(kGame / "1/in/kt000.rep", "kt000.rep");
    fs::copy_file(kGame / "2/in/kt001.rep", "kt001.rep");
    fs::copy_file(kGame / "2/in/kt001.rep", "again.rep");
    // Both from one moment, so that equal times are equal.
    const fs::file_time_type now = fs::file_time_type::clock::now();
    fs::last_write_time("kt000.rep", now - std::chrono::seconds(60));
    fs::last_write_time("kt001.rep",
                        now + std::chrono::seconds(c.first_written));
    fs::last_write_time("again.rep", now - std::chrono::seconds(60));
    if (c.args.size() == 2) {
      ASSERT_EQ(0, Command({"kt000.rep"}).status);
    }
    const CommandRun run = Command(c.args);
    EXPECT_EQ(0, run.status) << c.err;
    EXPECT_EQ(c.err, run.err) << c.err;
    EXPECT_EQ(
        c.args.size() == 2 ? "Mutan001.rep " : "Mutan000.rep Mutan001.rep ",
        Converted(run))
        << c.err;
    EXPECT_EQ(ReadBytes(kGame / "2/out/Mutan001.rep"),
              ReadBytes("Mutan001.rep"))
        << c.err;
  }
}

}  // namespace

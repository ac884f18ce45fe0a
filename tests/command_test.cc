// Commands that a case folder cannot hold: the notes on older turns in
// many commands against one store, a start alone on a console (which
// changes the current directory and waits for a key),
// outputs that are FIFOs or links, or turn into one while the build waits
// at its questions, and many reports of one turn.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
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

// Standard output sent to a file; and so when started alone on a console.
RunOptions ToAFile(bool alone = false) {
  RunOptions options;
  options.console_output = ConsoleOutput::kFile;
  options.alone_on_console = alone;
  return options;
}
const RunOptions kToAFile = ToAFile();
const RunOptions kAlone = ToAFile(true);

// The three turns' reports in `folder`, and the store after turn 2.
void LayOutGameAfterTurn2(const fs::path& folder = ".") {
  for (const char* turn :
       {"1/in/kt000.rep", "2/in/kt001.rep", "3/in/kt002.rep"}) {
    fs::copy_file(kGame / turn, folder / fs::path(turn).filename());
  }
  WriteBytes(folder / "tiny.mkt",
             UndumpPlanetStore(ReadBytes(kGame / "3/out/tiny.mkt.dump")));
}

// The note on a run of `report`, turn `turn`, against the store after
// turn 2.
std::string OlderTurnNote(const std::string& report, int turn) {
  return "Note: turn " + std::to_string(turn) +
         " is older than the turns tiny.mkt has seen (up to 2): " + report +
         " was converted against it, and tiny.mkt was left as it was.\n";
}

// A store that had seen turn 2, and the turns converted against it: each
// older turn leaves its bytes as they were, and gets its note at the end,
// in the order converted.
TEST(Command, AnOlderTurnLeavesTheStoreAndIsNoted) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"kt001.rep"}, 0, OlderTurnNote("kt001.rep", 1)},
      {{"kt000.rep"}, 0, OlderTurnNote("kt000.rep", 0)},
      {{"kt001.rep", "out.rep"}, 0, OlderTurnNote("kt001.rep", 1)},
      {{"kt002.rep"}, 0, ""},
      {{"kt001.rep", "kt000.rep"},
       0,
       OlderTurnNote("kt000.rep", 0) + OlderTurnNote("kt001.rep", 1)},
      {{"kt002.rep", "kt000.rep"}, 0, OlderTurnNote("kt000.rep", 0)},
      // A command that stops still tells of the runs before.
      {{"kt001.rep", "kt000.rep", "kt002.rep"},
       21,
       "Mutan001.rep: Is a directory\nLeft unconverted: kt001.rep, "
       "kt002.rep\n" +
           OlderTurnNote("kt000.rep", 0)},
  };
  // Turn 0 converted against the store after turn 2.
  const std::string turn0_output =
      ReadBytes(fs::path(KT2QUOR_E2E_CASES) /
                "store_older_turns_leave_the_store/4/out/Mutan000.rep");
  for (const Case& c : cases) {
    ScratchFolder scratch;
    LayOutGameAfterTurn2();
    if (c.status == 21) fs::create_directory("Mutan001.rep");
    const auto before = Contents();
    const CommandRun run =
        RunWholeCommand({.args = c.args, .options = kToAFile});
    EXPECT_EQ(c.status, run.status) << c.args[0];
    EXPECT_EQ(c.err, run.err) << c.args[0];
    const bool newest =
        std::find(c.args.begin(), c.args.end(), "kt002.rep") != c.args.end();
    // Every file there before stays byte for byte (the store too, unless
    // the newest turn was converted), and each report converted has its
    // output, the earlier ones of a command that stops among them.
    auto after = Contents();
    auto expected = before;
    if (newest && c.status == 0) expected["tiny.mkt"] = after["tiny.mkt"];
    const bool named_output = c.args.size() == 2 && c.args[1] == "out.rep";
    for (const std::string& report : c.args) {
      if (named_output && report == "out.rep") continue;
      const std::string output =
          named_output ? "out.rep" : "Mutan" + report.substr(2);
      if (expected.count(output) != 0) continue;
      if (c.status == 21 && report == "kt002.rep") continue;
      expected[output] = report == "kt000.rep" ? turn0_output : after[output];
      EXPECT_FALSE(after[output].empty()) << c.args[0] << ": " << output;
    }
    EXPECT_EQ(expected, after) << c.args[0];
  }
}

// A store the command built gets no note, however the turns go after.
TEST(Command, NoNoteForAStoreItBuilt) {
  ScratchFolder scratch;
  LayOutGameAfterTurn2();
  fs::remove("tiny.mkt");
  const CommandRun run = RunWholeCommand(
      {.args = {"kt002.rep", "kt000.rep", "kt001.rep"}, .options = kToAFile});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.err);
}

// Started alone on a console: the store and the result stand beside the
// first report, and the window waits for a key, however the command ends.
TEST(Command, AloneOnAConsoleWorksBesideTheReportsAndWaits) {
  const std::string press = "Press any key to close this window.\n";
  {
    ScratchFolder scratch;
    fs::create_directory("game");
    LayOutGameAfterTurn2("game");
    fs::remove("game/tiny.mkt");
    const std::string first = (scratch.path() / "game/kt000.rep").string();
    const CommandRun run = RunWholeCommand(
        {.args = {first}, .console_input = "k", .options = kAlone});
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(
        run.out.ends_with("All done, result in Mutan000.rep\n" + press));
    EXPECT_EQ("", run.unread_input);
    EXPECT_TRUE(fs::exists(scratch.path() / "game/Mutan000.rep"));
    EXPECT_TRUE(fs::exists(scratch.path() / "game/tiny.mkt"));
    EXPECT_FALSE(fs::exists(scratch.path() / "Mutan000.rep"));
  }
  {
    // Names relative to the folder it started in still name their files.
    ScratchFolder scratch;
    fs::create_directory("game");
    LayOutGameAfterTurn2("game");
    fs::remove("game/tiny.mkt");
    const CommandRun run =
        RunWholeCommand({.args = {"game/kt001.rep", "game/kt000.rep"},
                         .console_input = "k",
                         .options = kAlone});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(fs::exists(scratch.path() / "game/Mutan000.rep"));
    EXPECT_TRUE(fs::exists(scratch.path() / "game/Mutan001.rep"));
    EXPECT_TRUE(fs::exists(scratch.path() / "game/tiny.mkt"));
  }
  {
    ScratchFolder scratch;
    const CommandRun run =
        RunWholeCommand({.args = {}, .console_input = "k", .options = kAlone});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(
        "Rep-converter Orvane v3.5x/KT -> Orvane QUOR\nVersion 2.3.1\n" + press,
        run.out);
    EXPECT_EQ(
        "USAGE kt2quor <rep.rep> [<outrep.rep>]\nDrop one or more reports on "
        "kt2quor, or run it in a command prompt in the reports' folder.\n",
        run.err);
    EXPECT_EQ("", run.unread_input);
  }
  {
    ScratchFolder scratch;
    const CommandRun run = RunWholeCommand(
        {.args = {"nothere.rep"}, .console_input = "k", .options = kAlone});
    EXPECT_EQ(2, run.status);
    EXPECT_TRUE(run.out.ends_with(press));
    EXPECT_EQ("", run.unread_input);
  }
  {
    // A key that cannot be read leaves the command's status as it was.
    ScratchFolder scratch;
    const CommandRun run = RunWholeCommand(
        {.args = {"--version"}, .console_input = "", .options = kAlone});
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(run.out.ends_with(press));
  }
}

// An output that is a FIFO, or a link to one, is refused before the store
// is built, and nothing waits for a reader; a link to a missing file makes
// that file.
TEST(Command, OutputsThatAreFifosOrLinks) {
  ScratchFolder scratch;
  fs::copy_file(kGame / "1/in/kt000.rep", "kt000.rep");
  ASSERT_EQ(0, mkfifo("out.fifo", 0666));
  fs::create_symlink("out.fifo", "fifo_link.rep");
  fs::create_symlink("made.rep", "dangling.rep");
  const auto before = Contents();
  for (const char* output : {"out.fifo", "fifo_link.rep"}) {
    const CommandRun run =
        RunWholeCommand({.args = {"kt000.rep", output}, .options = kToAFile});
    EXPECT_EQ(5, run.status) << output;
    EXPECT_EQ(std::string("Output report ") + output +
                  " is not a regular file\nkt2quor: " + output +
                  ": a device, a pipe or a socket, not a file; give the "
                  "output another name, as in kt2quor kt000.rep quor000.rep\n",
              run.err);
    EXPECT_EQ(before, Contents()) << output;
  }
  const CommandRun run = RunWholeCommand(
      {.args = {"kt000.rep", "dangling.rep"}, .options = kToAFile});
  EXPECT_EQ(0, run.status);
  auto expected = before;
  expected["made.rep"] = ReadBytes(kGame / "1/out/Mutan000.rep");
  expected["tiny.mkt"] =
      UndumpPlanetStore(ReadBytes(kGame / "1/out/tiny.mkt.dump"));
  EXPECT_EQ(expected, Contents());
}

// The answers to the build's two questions for the game of kGame: a key
// that goes on, then its space size.
const char kBuildAnswers[] = "y\n20\n";

const std::string kBanner =
    "Rep-converter Orvane v3.5x/KT -> Orvane QUOR\nVersion 2.3.1\n";

// A name the output leads to only through links: every link of a chain
// is followed, to a folder that does not exist (found before the build
// asks anything).
TEST(Command, AnOutputLeadingThroughLinksToAMissingFolder) {
  ScratchFolder scratch;
  fs::copy_file(kGame / "2/in/kt001.rep", "kt001.rep");
  fs::create_symlink("second.rep", "out.rep");
  fs::create_symlink("missing/new.rep", "second.rep");
  const auto before = Contents();
  const CommandRun run = RunWholeCommand({.args = {"kt001.rep", "out.rep"},
                                          .console_input = kBuildAnswers,
                                          .options = kToAFile});
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(
      "out.rep: No such file or directory\n"
      "kt2quor: out.rep: the folder it would be in does not exist; make "
      "that folder first, or give a name in a folder that exists\n",
      run.err);
  EXPECT_EQ(kBanner, run.out);
  EXPECT_EQ(kBuildAnswers, run.unread_input);
  EXPECT_EQ(before, Contents());
}

// What takes the output's name while the build waits at its key question
// is looked at again before the output is made: a FIFO (a reader holds it
// open, so that nothing would wait for it) or a link to the store's
// temporary file is refused, and the store's build goes.
TEST(Command, WhatTakesTheOutputsNameDuringTheQuestionsIsRefused) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string err;
    std::string made;  // what the folder shows under the output's name
  };
  int reader = -1;
  const Case cases[] = {
      {"a FIFO",
       [&] {
         ASSERT_EQ(0, mkfifo("out.rep", 0666));
         reader = open("out.rep", O_RDONLY | O_NONBLOCK);
       },
       "Output report out.rep is not a regular file\n"
       "kt2quor: out.rep: a device, a pipe or a socket, not a file; give the "
       "output another name, as in kt2quor kt001.rep quor001.rep\n",
       "<special file>"},
      {"a link to the store's temporary file",
       [] { fs::create_symlink("tiny.mkt.tmp", "out.rep"); },
       "Output report would overwrite an input file\n"
       "kt2quor: out.rep: that is the file the planet store tiny.mkt is built "
       "in (tiny.mkt.tmp); give the output another name, as in kt2quor "
       "kt001.rep quor001.rep\n",
       "<link to tiny.mkt.tmp>"},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    fs::copy_file(kGame / "2/in/kt001.rep", "kt001.rep");
    bool made = false;
    const CommandRun run =
        RunWholeCommand({.args = {"kt001.rep", "out.rep"},
                         .console_input = kBuildAnswers,
                         .options = kToAFile,
                         .at_each_read = [&](const std::string&) {
                           if (!made) c.make();
                           made = true;
                         }});
    if (reader >= 0) close(reader);
    reader = -1;
    EXPECT_TRUE(made) << c.what;
    EXPECT_EQ(5, run.status) << c.what;
    EXPECT_EQ(c.err, run.err) << c.what;
    const std::map<std::string, std::string> expected = {
        {"kt001.rep", ReadBytes(kGame / "2/in/kt001.rep")},
        {"out.rep", c.made}};
    EXPECT_EQ(expected, Contents()) << c.what;
  }
}

// Reports of one turn convert in the order given, however many there are:
// eighteen turn-0 reports of games "gA" to "gR", of races "RaceA" to
// "RaceR" (outputs RaceA000.rep to RaceR000.rep).
TEST(Command, ReportsOfOneTurnConvertInTheOrderGiven) {
  ScratchFolder scratch;
  std::vector<std::string> args;
  std::string done_lines;
  for (char letter = 'A'; letter <= 'R'; ++letter) {
    const std::string race = std::string("Race") + letter;
    std::string report = SmallReport(std::string("g") + letter, 0, 1, 40,
                                     "Mutants Planets\r\n\r\n"
                                     "N X Y S P I R P $ M C\r\n"
                                     "1 5 5 10 110 25 3 p8 10 0 5\r\n\r\n");
    for (std::size_t at = report.find("Mutants"); at != std::string::npos;
         at = report.find("Mutants", at)) {
      report.replace(at, 7, race);
    }
    args.push_back(race + ".rep");
    WriteBytes(args.back(), report);
    done_lines += "All done, result in " + race + "000.rep\n";
  }
  const CommandRun run = RunWholeCommand({.args = args, .options = kToAFile});
  EXPECT_EQ(0, run.status) << run.err;
  std::string shown;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("All done")) shown += line + "\n";
  }
  EXPECT_EQ(done_lines, shown);
}

// A name holding control characters shows them visibly in every line
// that names it, so that a line feed in a name splits no message and an
// escape sends the console no command.
TEST(Command, NamesShowTheirControlCharactersInEveryMessage) {
  const std::string no_such =
      ": no such file; check the name, or run kt2quor in the reports' folder\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"no\nsuch.rep"}, 2, "File not found\nkt2quor: no\\nsuch.rep" + no_such},
      {{"kt000.rep", "mis\x1bsing.rep", "kt001.rep"},
       2,
       "File not found\nkt2quor: mis\\x1bsing.rep" + no_such +
           "Left unconverted: kt000.rep, mis\\x1bsing.rep, kt001.rep\n"},
      {{"kt000.rep", "no\nfolder/out.rep"},
       2,
       "no\\nfolder/out.rep: No such file or directory\n"
       "kt2quor: no\\nfolder/out.rep: the folder it would be in does not "
       "exist; make that folder first, or give a name in a folder that "
       "exists\n"},
      {{"-\tx"},
       1,
       "USAGE kt2quor <rep.rep> [<outrep.rep>]\n"
       "kt2quor: unknown option -\\tx (a file of that name is ./-\\tx)\n"},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    LayOutGameAfterTurn2();
    const CommandRun run =
        RunWholeCommand({.args = c.args, .options = kToAFile});
    EXPECT_EQ(c.status, run.status) << c.err;
    EXPECT_EQ(c.err, run.err);
  }
  // The result's own name, in the last line of a converted report.
  ScratchFolder scratch;
  LayOutGameAfterTurn2();
  const CommandRun run = RunWholeCommand(
      {.args = {"kt002.rep", "out\r.rep"}, .options = kToAFile});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_TRUE(run.out.ends_with("All done, result in out\\r.rep\n")) << run.out;
}

// A report named by a full path meets its store beside it, unless the
// store is here, or the path leads here, or what is beside it is no store
// file; a refusal changes nothing in either folder.
TEST(Command, AReportFromAnotherFolderMeetsTheStoreBesideIt) {
  struct Case {
    const char* what;
    bool store_here;
    bool store_beside;  // else a folder of the store's name is there
    bool run_in_game;   // the current folder is the report's own
    const char* report;
    int status;
    const char* result;
  };
  const Case cases[] = {
      {"the store beside it", false, true, false, "kt002.rep", 5, ""},
      {"a store here too", true, true, false, "kt002.rep", 0, "Mutan002.rep"},
      {"no store in either folder", false, false, false, "kt000.rep", 0,
       "Mutan000.rep"},
      {"the path leads here", false, false, true, "kt000.rep", 0,
       "Mutan000.rep"},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    fs::create_directories("game/here");
    LayOutGameAfterTurn2("game");
    if (!c.store_beside) {
      fs::remove("game/tiny.mkt");
      fs::create_directory("game/tiny.mkt");
    }
    const fs::path game = fs::absolute("game");
    const fs::path here = c.run_in_game ? game : game / "here";
    if (c.store_here) fs::copy_file(game / "tiny.mkt", here / "tiny.mkt");
    if (c.run_in_game) fs::remove_all(here / "tiny.mkt");
    const std::string report = (game / c.report).string();
    const auto before_here = ContentsOf(here);
    const auto before_game = ContentsOf(game);
    const CommandRun run = RunWholeCommand(
        {.args = {report}, .options = kToAFile, .folder = here});
    EXPECT_EQ(c.status, run.status) << c.what << ": " << run.err;
    if (c.status == 5) {
      EXPECT_EQ("Planet store tiny.mkt is beside the report in " +
                    game.string() +
                    ", not in this folder\n"
                    "kt2quor: " +
                    game.string() +
                    "/tiny.mkt: the game's planet store; to convert against "
                    "it, run kt2quor in that folder (cd " +
                    game.string() +
                    "), or copy the report into this folder to start a new "
                    "store here\n",
                run.err)
          << c.what;
      EXPECT_EQ(before_here, ContentsOf(here)) << c.what;
      EXPECT_EQ(before_game, ContentsOf(game)) << c.what;
      EXPECT_EQ(std::string::npos, run.out.find("Writing report")) << c.what;
    } else {
      EXPECT_TRUE(run.out.ends_with("All done, result in " +
                                    std::string(c.result) + "\n"))
          << c.what << ": " << run.out;
      EXPECT_EQ(1u, ContentsOf(here).count(c.result)) << c.what;
    }
  }
}

}  // namespace

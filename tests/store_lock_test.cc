// One run at a time per planet store, with real processes: the converter
// binary run in a scratch folder, held at the interactive build's key
// question (its console input a pipe kept open), run twice at once, and
// killed at moments across its run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/platform.h"
#include "command_fixture.h"
#include "converter_process.h"
#include "small_report.h"
#include "test_files.h"

namespace {

const std::string kBanner =
    "Rep-converter Orvane v3.5x/KT -> Orvane QUOR\nVersion 2.3.1\n";
const std::string kInUse = "Planet store lock.mkt is in use by another run\n";
const std::string kQuestionEnd = "To stop and switch reports now press ESC\n";

// A report of the game "lock" for the Mutants, turn `turn`, listing
// `planets` planets of theirs numbered 1, 2, ...
std::string Report(int turn, int planets) {
  std::string list = "Mutants Planets\r\n\r\nN X Y S P I R P $ M C\r\n";
  for (int n = 1; n <= planets; ++n) {
    list += std::to_string(n) + " " + std::to_string(n % 200) + " " +
            std::to_string(n / 200) + " 10 110 25 3 p8 10 0 5\r\n";
  }
  return SmallReport("lock", turn, 1, 40, list + "\r\n");
}

// The folder after an uninterrupted run of `report` as `name`.
std::map<std::string, std::string> ReferenceRun(const std::string& name,
                                                const std::string& report) {
  ScratchFolder scratch;
  WriteBytes(name, report);
  const Outcome outcome = RunToEnd({name});
  EXPECT_EQ(0, outcome.status) << outcome.err;
  return Contents();
}

TEST(OneRunPerStore, ABuildHeldAtTheQuestionKeepsEveryOtherRunOut) {
  ScratchFolder scratch;
  WriteBytes("lock0.rep", Report(0, 3));
  WriteBytes("lock2.rep", Report(2, 3));
  Converter first({"lock2.rep"});
  ASSERT_TRUE(first.ReadUntil(kQuestionEnd)) << first.out();
  EXPECT_EQ((std::set<std::string>{"lock.mkt.tmp", "lock0.rep", "lock2.rep"}),
            FolderEntries());
  const auto before = Contents();

  // Turn 0 would build the store, turn 2 would ask again; with an output
  // name (one that sets the N flag too) nothing is created either.
  const std::vector<std::vector<std::string>> others = {
      {"lock0.rep"},
      {"lock2.rep"},
      {"lock0.rep", "out.rep"},
      {"lock2.rep", "new.rep"}};
  // The N flag is said before the store is opened.
  const std::string n_flag_line =
      "kt2quor: new.rep: the name begins with N, so the N flag is set: the "
      "store forgets the owner it remembers of every planet this report "
      "shows as unidentified, every unidentified planet is listed and the "
      "remembered planets are not; write ./new.rep to convert without it\n";
  for (const auto& args : others) {
    const Outcome other = RunToEnd(args);
    EXPECT_EQ(7, other.status) << args[0];
    const bool n_flag = args.size() == 2 && args[1] == "new.rep";
    EXPECT_EQ((n_flag ? n_flag_line : "") + kInUse, other.err) << args[0];
    EXPECT_EQ(kBanner, other.out) << args[0];
    EXPECT_EQ(before, Contents()) << args[0];
  }

  first.Answer(kAnswers);
  EXPECT_EQ(0, first.Wait()) << first.err();
  EXPECT_EQ((std::set<std::string>{"Mutan002.rep", "lock.mkt", "lock0.rep",
                                   "lock2.rep"}),
            FolderEntries());
  // The lock went with the run.
  EXPECT_EQ(0, RunToEnd({"lock2.rep"}).status);
}

// A run holding the store itself is stood for by this process: its lock is
// the one a run takes. Neither a check run nor a run that would build
// touches anything; mktdump still reads the store.
TEST(OneRunPerStore, AStoreInUseIsLeftAlone) {
  ScratchFolder scratch;
  WriteBytes("lock0.rep", Report(0, 3));
  WriteBytes("lock1.rep", Report(1, 3));
  ASSERT_EQ(0, RunToEnd({"lock0.rep"}).status);
  std::FILE* held = std::fopen("lock.mkt", "r+b");
  ASSERT_NE(nullptr, held);
  ASSERT_EQ(FileLock::kTaken, LockFile(held));
  const auto before = Contents();
  for (const char* report : {"lock0.rep", "lock1.rep"}) {
    const Outcome outcome = RunToEnd({report});
    EXPECT_EQ(7, outcome.status) << report;
    EXPECT_EQ(kInUse, outcome.err) << report;
    EXPECT_EQ(kBanner, outcome.out) << report;
    EXPECT_EQ(before, Contents()) << report;
  }
  const CommandRun here = RunWholeCommand({.args = {"lock1.rep"}});
  EXPECT_EQ(7, here.status);
  EXPECT_EQ(kInUse, here.err);

  // mktdump takes no lock: it reads the store in use.
  std::FILE* dump = popen(KT2QUOR_MKTDUMP " lock.mkt", "r");
  ASSERT_NE(nullptr, dump);
  char line[128] = {};
  EXPECT_NE(nullptr, std::fgets(line, sizeof line, dump));  // the heading
  EXPECT_EQ('#', line[0]);
  EXPECT_NE(nullptr, std::fgets(line, sizeof line, dump));
  EXPECT_EQ(0, pclose(dump));
  EXPECT_EQ("0\t65000\t0\t40\t0\t0\t0\t0\t\t\t\t(header)\n", std::string(line));
  std::fclose(held);
  EXPECT_EQ(0, RunToEnd({"lock1.rep"}).status);
}

TEST(OneRunPerStore, OfTwoFirstRunsAtOnceOneBuildsAndTheOtherIsRefused) {
  const auto reference = ReferenceRun("lock2.rep", Report(2, 50));
  ScratchFolder scratch;
  WriteBytes("lock2.rep", Report(2, 50));
  Converter a({"lock2.rep"});
  Converter b({"lock2.rep"});
  // The one that builds waits at the question; the other ends at once.
  const auto deadline = Clock::now() + kPatience;
  while (!a.HasEnded() && !b.HasEnded() && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(a.HasEnded(), b.HasEnded());
  Converter& refused = a.HasEnded() ? a : b;
  Converter& builder = a.HasEnded() ? b : a;
  EXPECT_EQ(7, refused.Wait());
  EXPECT_EQ(kInUse, refused.err());
  ASSERT_TRUE(builder.ReadUntil(kQuestionEnd)) << builder.out();
  builder.Answer(kAnswers);
  EXPECT_EQ(0, builder.Wait()) << builder.err();
  EXPECT_EQ(reference, Contents());
}

// Without a question to wait at, two turn-0 runs started together either
// overlap (one refused) or follow each other (the second checks the store
// the first built); either way the folder ends as after one run.
TEST(OneRunPerStore, TurnZeroRunsStartedTogetherLeaveOneWholeStore) {
  const std::string report = Report(0, 2000);
  const auto reference = ReferenceRun("lock0.rep", report);
  for (int pair = 0; pair < 8; ++pair) {
    ScratchFolder scratch;
    WriteBytes("lock0.rep", report);
    Converter a({"lock0.rep"});
    Converter b({"lock0.rep"});
    a.Answer("");
    b.Answer("");
    std::vector<int> statuses = {a.Wait(), b.Wait()};
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(0, statuses[0]) << "pair " << pair;
    EXPECT_TRUE(statuses[1] == 0 || statuses[1] == 7) << "pair " << pair;
    EXPECT_EQ(reference, Contents()) << "pair " << pair;
  }
}

// An interrupt at the question removes the build's temporary file and
// ends the run as the signal does; an ignored one changes nothing.
TEST(OneRunPerStore, AnInterruptedBuildLeavesNothingBehind) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    ScratchFolder scratch;
    WriteBytes("lock2.rep", Report(2, 3));
    const auto before = Contents();
    Converter run({"lock2.rep"});
    ASSERT_TRUE(run.ReadUntil(kQuestionEnd)) << run.out();
    ASSERT_EQ(1u, FolderEntries().count("lock.mkt.tmp"));
    kill(run.pid(), signal_number);
    EXPECT_EQ(1000 + signal_number, run.Wait()) << "signal " << signal_number;
    EXPECT_EQ(before, Contents()) << "signal " << signal_number;
  }
  ScratchFolder scratch;
  WriteBytes("lock2.rep", Report(2, 3));
  Converter run({"lock2.rep"}, /*ignore_hangup=*/true);
  ASSERT_TRUE(run.ReadUntil(kQuestionEnd)) << run.out();
  kill(run.pid(), SIGHUP);
  run.Answer(kAnswers);
  EXPECT_EQ(0, run.Wait()) << run.err();
  EXPECT_EQ((std::set<std::string>{"Mutan002.rep", "lock.mkt", "lock2.rep"}),
            FolderEntries());
}

// A turn-0 build of many planets killed after delays spread over a whole
// run, closer together early on where the store is being built: SIGTERM
// leaves no temporary file; SIGKILL may leave the converted report's, as
// it takes the report's name, which holds nothing but that report. After
// either signal the next run converts as if nothing had happened.
TEST(OneRunPerStore, ARunKilledAtAnyMomentIsRepairedByTheNextRun) {
  const std::string report = Report(0, 4000);
  const auto started = Clock::now();
  const auto reference = ReferenceRun("lock0.rep", report);
  const auto whole_run = Clock::now() - started;
  constexpr int kMoments = 10;
  for (int signal_number : {SIGKILL, SIGTERM}) {
    for (int moment = 0; moment <= kMoments; ++moment) {
      ScratchFolder scratch;
      WriteBytes("lock0.rep", report);
      {
        Converter run({"lock0.rep"});
        std::this_thread::sleep_for(whole_run * moment * moment /
                                    (kMoments * kMoments));
        kill(run.pid(), signal_number);
        run.Wait();
      }
      const std::string what = "signal " + std::to_string(signal_number) +
                               ", moment " + std::to_string(moment);
      const auto after = Contents();
      if (signal_number == SIGTERM) {
        EXPECT_EQ(0u, after.count("lock.mkt.tmp")) << what;
      }
      for (const std::string& name :
           LeftoverReports(after, reference.at("Mutan000.rep"), what)) {
        EXPECT_EQ(SIGKILL, signal_number) << what << ": " << name;
        std::remove(name.c_str());
      }
      // The report stays; the store and the converted report are each not
      // there yet, or whole.
      EXPECT_EQ(report, after.at("lock0.rep")) << what;
      for (const std::string name : {"lock.mkt", "Mutan000.rep"}) {
        EXPECT_TRUE(after.count(name) == 0 ||
                    after.at(name) == reference.at(name))
            << what << ": " << name;
      }
      const Outcome rerun = RunToEnd({"lock0.rep"}, "");
      EXPECT_EQ(0, rerun.status) << what << ": " << rerun.err;
      EXPECT_EQ(reference, Contents()) << what;
    }
  }
}

}  // namespace

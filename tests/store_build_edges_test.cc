// A build's file at the system's edges, with real processes: the build
// takes the store's name by its open file, so a file that another program
// renames over the temporary file while the build waits at its key
// question never becomes the store; where the system makes no file without
// a name (its unnamed open failing), the named temporary file serves and is
// renamed only while it still holds the run's own file, even when the
// other program renames its file in the last moment; and a failed final
// step leaves no store. Each row checks every file of the folder
// afterwards: none is lost, none is left over. Rows that inject a failure
// with strace are skipped, saying why, where strace cannot run.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "edge_runs.h"
#include "strace_faults.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

const std::string kTemporary = kEdgeStore + ".tmp";
const std::string kForeignBytes = "another program's file\n";
const std::string kQuestionEnd = "To stop and switch reports now press ESC\n";

// When another program renames its file over the temporary file.
enum class Foreign {
  kNone,
  kAtTheQuestion,
  // While the build's file takes the store's name: the call that names it
  // is held back, and the file is renamed once the output report is
  // complete, after every check the run makes before that call.
  kAtTheLastStep,
  // The same where the system makes no link of an open file (EPERM): the
  // build's file is renamed by its name.
  kAtTheLastStepWithoutLinks,
};

struct BuildEdge {
  const char* name;
  // The call made to fail ("openat" with "O_TMPFILE", ...), or none.
  std::string syscall;
  std::string marker;
  std::string error;
  Foreign foreign;
  int status;
  std::string err;
  bool store_built;  // else no store is left
  // The build's file is renamed by its name (no link of it can be made),
  // and the check of its temporary name just before fails with EIO.
  bool check_fails = false;
};

// The store's own unnamed file is opened in the current folder, by "."; the
// converted report's (and the check for one) by the folder's full name.
const std::string kStoresUnnamedOpen = "\".\", O_RDWR|O_CLOEXEC|O_TMPFILE";

const BuildEdge kBuildEdges[] = {
    {"ForeignFileAtTheQuestion", "", "", "", Foreign::kAtTheQuestion, 0, "",
     true},
    {"ForeignFileAtTheQuestionWithoutUnnamedFiles", "openat",
     kStoresUnnamedOpen, "EOPNOTSUPP", Foreign::kAtTheQuestion, 2,
     kEdgeStore + ": No such file or directory\n", false},
    {"ForeignFileAtTheLastStepWithoutUnnamedFiles", "openat",
     kStoresUnnamedOpen, "EOPNOTSUPP", Foreign::kAtTheLastStep, 2,
     kEdgeStore + ": No such file or directory\n", false},
    {"ForeignFileAtTheLastStepWithoutUnnamedFilesOrLinks", "openat",
     kStoresUnnamedOpen, "EOPNOTSUPP", Foreign::kAtTheLastStepWithoutLinks, 2,
     kEdgeStore + ": No such file or directory\n", false},
    {"BuildWithoutUnnamedFiles", "openat", kStoresUnnamedOpen, "EOPNOTSUPP",
     Foreign::kNone, 0, "", true},
    {"TheTemporaryNamesCheckFailingWithoutUnnamedFilesOrLinks", "openat",
     kStoresUnnamedOpen, "EOPNOTSUPP", Foreign::kNone, 5,
     kEdgeStore + ": Input/output error\n", false, true},
    {"TheStoresNameRefused", "linkat", "\"" + kEdgeStore + "\"", "EIO",
     Foreign::kNone, 5, kEdgeStore + ": Input/output error\n", false},
};

// The number of the call that the row makes fail, found by a run traced
// in a folder of its own; 0 when the row makes none fail.
int CallToFail(const BuildEdge& c, const std::vector<std::string>& args) {
  if (c.syscall.empty()) return 0;
  ScratchFolder probe;
  LayOut(Before::kFirstRun);
  const std::vector<int> calls =
      CallNumbers(KT2QUOR_BINARY, args, kAnswers, c.syscall, c.marker);
  return calls.empty() ? -1 : calls.front();
}

// The number of the linkat call that gives the store its name.
int StoresLinkCall(const std::vector<std::string>& args) {
  ScratchFolder probe;
  LayOut(Before::kFirstRun);
  const std::vector<int> calls = CallNumbers(
      KT2QUOR_BINARY, args, kAnswers, "linkat", "\"" + kEdgeStore + "\"");
  EXPECT_FALSE(calls.empty());
  return calls.empty() ? 1 : calls.front();
}

void RenameForeignFileOverTheTemporaryFile() {
  WriteBytes("foreign", kForeignBytes);
  fs::rename("foreign", kTemporary);
}

// Holds back the calls that can give the build's file the store's name,
// for long enough that the file renamed meanwhile surely comes before
// them: the store's link (the call `store_link` of linkat) and its rename
// by name. Without links, that link fails as where the system has none.
void HoldBackTheNaming(ChildSetup& setup, Foreign foreign, int store_link) {
  const std::string when = ":when=" + std::to_string(store_link);
  const bool links = foreign == Foreign::kAtTheLastStep;
  setup.wrapper.insert(
      setup.wrapper.end(),
      {"-e", "inject=renameat2:delay_enter=3000000", "-e",
       "inject=linkat:" +
           std::string(links ? "delay_enter=3000000" : "error=EPERM") + when});
}

// The strace options that a row whose check of the temporary name fails
// adds to its own fault (call `call` of its syscall): no link of the
// build's file (the call `store_link` of linkat) can be made, and the last
// look at the temporary name by its name, the check just before the rename
// by name, fails with EIO.
std::vector<std::string> CheckFailing(const BuildEdge& c,
                                      const std::vector<std::string>& args,
                                      int call, int store_link) {
  std::vector<std::string> faults = {
      "-e",
      "inject=" + c.syscall + ":error=" + c.error +
          ":when=" + std::to_string(call),
      "-e", "inject=linkat:error=EPERM:when=" + std::to_string(store_link)};
  ScratchFolder probe;
  LayOut(Before::kFirstRun);
  const std::vector<int> looks =
      CallNumbers(KT2QUOR_BINARY, args, kAnswers, "newfstatat",
                  "\"" + kTemporary + "\"", faults);
  EXPECT_FALSE(looks.empty());
  faults.insert(faults.end(),
                {"-e", "inject=newfstatat:error=EIO:when=" +
                           std::to_string(looks.empty() ? 1 : looks.back())});
  return {faults.begin() + 2, faults.end()};
}

// Once the output report is whole, the run is at its last step: it syncs
// the store, checks its files and takes the store's name.
void RenameAtTheLastStep(const std::string& whole_output) {
  for (int i = 0; i < 4000 && ReadBytes(kTurn5Output) != whole_output; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  RenameForeignFileOverTheTemporaryFile();
}

// The turn-5 build, held at its key question, where a foreign file may
// take the temporary name; then answered.
EdgeOutcome RunBuild(const BuildEdge& c, const std::vector<std::string>& args,
                     int call, const std::string& whole_output) {
  ChildSetup setup;
  if (call > 0) setup.wrapper = FaultInjection(c.syscall, call, c.error);
  const bool at_last_step = c.foreign == Foreign::kAtTheLastStep ||
                            c.foreign == Foreign::kAtTheLastStepWithoutLinks;
  if (at_last_step) {
    HoldBackTheNaming(setup, c.foreign, StoresLinkCall(args));
  }
  if (c.check_fails) {
    const std::vector<std::string> faults =
        CheckFailing(c, args, call, StoresLinkCall(args));
    setup.wrapper.insert(setup.wrapper.end(), faults.begin(), faults.end());
  }
  Converter run(args, setup);
  // Answered at once, as the run that numbered the calls was: the calls
  // made while the question waits vary with the wait.
  if (!c.check_fails) {
    EXPECT_TRUE(run.ReadUntil(kQuestionEnd)) << run.out();
  }
  if (c.foreign == Foreign::kAtTheQuestion) {
    RenameForeignFileOverTheTemporaryFile();
  }
  run.Answer(kAnswers);
  if (at_last_step) RenameAtTheLastStep(whole_output);
  return OutcomeOf(run);
}

class BuildEdgeTest : public testing::TestWithParam<BuildEdge> {};

TEST_P(BuildEdgeTest, LosesNoFileAndLeavesNone) {
  const BuildEdge& c = GetParam();
  std::string why;
  if (!c.syscall.empty() && !StraceRuns(why)) GTEST_SKIP() << why;
  const std::vector<std::string> args = {kTurn5Report};
  const FolderContents& uninterrupted =
      UninterruptedRun(Before::kFirstRun, args, kAnswers);
  const int call = CallToFail(c, args);
  ASSERT_GE(call, 0) << "no call of " << c.marker;
  ScratchFolder scratch;
  LayOut(Before::kFirstRun);
  FolderContents expected = EdgeContents();
  const EdgeOutcome run =
      RunBuild(c, args, call, uninterrupted.at(kTurn5Output));
  EXPECT_EQ(c.status, run.status) << c.name;
  EXPECT_EQ(c.err, run.err) << c.name;
  EXPECT_EQ(c.status == 0, run.out.find("All done") != std::string::npos)
      << c.name;
  // The output report is complete before the store takes its name.
  expected[kTurn5Output] = uninterrupted.at(kTurn5Output);
  if (c.store_built) expected[kEdgeStore] = uninterrupted.at(kEdgeStore);
  if (c.foreign != Foreign::kNone) expected[kTemporary] = kForeignBytes;
  EXPECT_TRUE(expected == EdgeContents()) << c.name;
  for (const std::string& name : FolderEntries()) {
    EXPECT_TRUE(expected.count(name) != 0) << c.name << ": " << name;
  }
}

void PrintTo(const BuildEdge& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Cases, BuildEdgeTest, testing::ValuesIn(kBuildEdges),
                         [](const testing::TestParamInfo<BuildEdge>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

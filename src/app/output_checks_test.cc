// The output checks look once at the file the output name leads to, and
// that file is the one the converted report replaces at the end: another
// program that puts a link (or a pipe) at the name meanwhile cannot lead
// the report over the turn report or the store, and a link that leads
// nowhere counts as the file it would make. Each row lays out a folder,
// runs the checks and the report's making and placing as a run does, with
// a change made at one of the moments between them, and compares every
// file and link of the folder afterwards.

#include "app/output_checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "context/output_report.h"
#include "stop_testing.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

const std::string kReport = "turn005.rep";
const std::string kStore = "g.mkt";
const std::string kOutput = "out.rep";
const std::string kReportBytes =
    "Orvane KT g Turn 5 Report for Mutants\r\n\r\nmore of the report\r\n";
const std::string kStoreBytes = std::string(202, 'S');
const std::string kEarlier =
    "\tMutants Report for Orvane QUOR g Turn 4 Dez comz adnaznachna\r\n";
const std::string kNew = "the new report";
const std::string kNewBytes = kNew + "\r\n";

// Where a row changes the folder: after the first checks, before the
// report is made; or after it is written, before its last checks.
enum class When { kNever, kBeforeMaking, kBeforePlacing };

struct LinkSwap {
  const char* name;
  std::function<void()> before;  // besides the report and the store
  When when;
  std::function<void()> change;
  int status;  // 0: the report was put in place
  // Every entry of the folder afterwards: a file's bytes, or "-> TARGET"
  // for a link.
  std::map<std::string, std::string> after;
  mode_t mode = 0;  // the permission bits out.rep's file has, when not 0
};

void Link(const std::string& target, const std::string& name) {
  fs::remove(name);
  fs::create_symlink(target, name);
}

std::map<std::string, std::string> Entries() {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    // A pipe is named, not read.
    entries[name] = entry.is_symlink()
                        ? "-> " + fs::read_symlink(entry.path()).string()
                    : entry.is_fifo() ? ""
                                      : ReadBytes(name);
  }
  return entries;
}

// The names as a run of kReport to kOutput has them.
const OutputNames kNames{kReport, kOutput, kStore, true, false, 5};

// The checks and the report's making and placing, in a run's order.
int RunTheOutputsSteps(const LinkSwap& row) {
  return StopOf([&] {
           const OutputTarget target = CheckOutputBeforeStore(kNames);
           if (row.when == When::kBeforeMaking) row.change();
           CheckOutputAgain(kNames, target);
           OutputReport report;
           report.Create(kOutput, target.file_name, target.placing);
           report.WriteLine(kNew);
           report.Finish();
           if (row.when == When::kBeforePlacing) row.change();
           CheckOutputAgain(kNames, target);
           report.PutInPlace();
         })
      .status;
}

const std::map<std::string, std::string> kUntouched = {{kReport, kReportBytes},
                                                       {kStore, kStoreBytes}};

std::map<std::string, std::string> With(
    std::map<std::string, std::string> more) {
  more.insert(kUntouched.begin(), kUntouched.end());
  return more;
}

const LinkSwap kLinkSwaps[] = {
    {"NewOutputReplaced", [] {}, When::kNever, [] {}, 0,
     With({{kOutput, kNewBytes}})},
    {"LinkToTheReportAtTheEnd", [] {}, When::kBeforePlacing,
     [] { Link(kReport, kOutput); }, 5, With({{kOutput, "-> " + kReport}})},
    {"LinkToTheStoreAtTheEnd", [] {}, When::kBeforePlacing,
     [] { Link(kStore, kOutput); }, 5, With({{kOutput, "-> " + kStore}})},
    {"LinkToTheReportBeforeMaking", [] {}, When::kBeforeMaking,
     [] { Link(kReport, kOutput); }, 5, With({{kOutput, "-> " + kReport}})},
    {"LinkToTheStoresTemporaryFileAtTheEnd", [] {}, When::kBeforePlacing,
     [] { Link(kStore + ".tmp", kOutput); }, 5,
     With({{kOutput, "-> " + kStore + ".tmp"}})},
    {"DanglingLinkToTheStore",
     [] {
       fs::remove(kStore);
       Link("./" + kStore, kOutput);
     },
     When::kNever,
     [] {},
     5,
     {{kReport, kReportBytes}, {kOutput, "-> ./" + kStore}}},
    {"DanglingLinkToTheStoresTemporaryFile",
     [] {
       fs::remove(kStore);
       Link(kStore + ".tmp", kOutput);
     },
     When::kNever,
     [] {},
     5,
     {{kReport, kReportBytes}, {kOutput, "-> " + kStore + ".tmp"}}},
    {"DanglingLinkMakesItsTarget", [] { Link("made.rep", kOutput); },
     When::kNever, [] {}, 0,
     With({{kOutput, "-> made.rep"}, {"made.rep", kNewBytes}})},
    // The file the link led to when it was checked is the one replaced;
    // the link, now leading to the report, stays as it is.
    {"LinkRetargetedAtTheReportAtTheEnd",
     [] {
       WriteBytes("old.rep", kEarlier);
       Link("old.rep", kOutput);
     },
     When::kBeforePlacing, [] { Link(kReport, kOutput); }, 0,
     With({{kOutput, "-> " + kReport}, {"old.rep", kNewBytes}})},
    {"LinkKeptAndItsFileReplaced",
     [] {
       WriteBytes("old.rep", kEarlier);
       fs::permissions("old.rep", fs::perms(0640));
       Link("old.rep", kOutput);
     },
     When::kNever, [] {}, 0,
     With({{kOutput, "-> old.rep"}, {"old.rep", kNewBytes}}), 0640},
    {"HardLinkKeepsTheEarlierBytes",
     [] {
       WriteBytes(kOutput, kEarlier);
       fs::create_hard_link(kOutput, "copy.rep");
     },
     When::kNever, [] {}, 0,
     With({{kOutput, kNewBytes}, {"copy.rep", kEarlier}})},
    {"PipeAtTheEnd", [] { WriteBytes(kOutput, kEarlier); },
     When::kBeforePlacing,
     [] {
       fs::remove(kOutput);
       mkfifo(kOutput.c_str(), 0600);
     },
     5, With({{kOutput, ""}})},
    {"EarlierReportReplacedByAKtReportAtTheEnd",
     [] { WriteBytes(kOutput, kEarlier); }, When::kBeforePlacing,
     [] { WriteBytes(kOutput, kReportBytes); }, 5,
     With({{kOutput, kReportBytes}})},
};

class OutputLinkSwap : public testing::TestWithParam<LinkSwap> {};

TEST_P(OutputLinkSwap, ReplacesOnlyTheFileItChecked) {
  const LinkSwap& row = GetParam();
  ScratchFolder scratch;
  WriteBytes(kReport, kReportBytes);
  WriteBytes(kStore, kStoreBytes);
  row.before();
  EXPECT_EQ(row.status, RunTheOutputsSteps(row));
  EXPECT_EQ(row.after, Entries());
  if (row.mode != 0) {
    struct stat info;
    ASSERT_EQ(0, stat(kOutput.c_str(), &info));
    EXPECT_EQ(row.mode, info.st_mode & 0777);
  }
}

void PrintTo(const LinkSwap& row, std::ostream* out) { *out << row.name; }

INSTANTIATE_TEST_SUITE_P(Rows, OutputLinkSwap, testing::ValuesIn(kLinkSwaps),
                         [](const testing::TestParamInfo<LinkSwap>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

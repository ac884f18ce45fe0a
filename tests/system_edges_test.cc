// The ends of a run at the system's edges, one row each, numbered by the
// cases they come from: a console that cannot be written, a file-size
// limit, an endless or huge report, failed reads, locks and truncations, a
// pipe among several reports, a store link that leads nowhere, signals
// and job control at the key question, keys typed ahead, a byte order
// mark, help to a full disk, mktdump of an endless device. Each row runs the
// built program as a real process in a folder laid out afresh (edge_runs.h) and
// checks what a run promises: it ends with the status given and one message
// line (or none), leaves no temporary file, leaves the store and the output
// report as the run before left them or as an uninterrupted run leaves them,
// and so never changes an earlier output report before it refuses. Rows that
// inject a failure with strace are skipped, saying why, where strace cannot
// run.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "edge_runners.h"
#include "edge_runs.h"
#include "planets/planet_record.h"
#include "strace_faults.h"
#include "terminal_run.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

const std::string kEio = "Input/output error\n";
const std::string kTooLarge = ": File too large\n";
// The line after "Normal report header not found ...", for a report
// without a header line, and after "Ok" for Esc at the question.
const std::string kNoHeaderDetail =
    ": no line has \"Orvane\" as its word 1 and \"Report\" as its word 6, "
    "as the first line of a KT turn report (\"Orvane KT GAME turn 5 Report "
    "for RACE\") has; convert a turn report of the KT edition, as the game "
    "sent it\n";
const std::string kEscDetail =
    ": Esc was pressed at the question; no planet store was made: convert "
    "the game's turn-0 report first, or run again and answer the two "
    "questions\n";
const std::string kFullDisk = "standard output: No space left on device\n";
const std::string kNotAStore = " is not a planet store: ";
constexpr std::uintmax_t k128MiB = std::uintmax_t{128} << 20;
constexpr std::uintmax_t kEightGiB = std::uintmax_t{8} << 30;
const std::string kAnswers40 = "y\n40\n";
const std::vector<std::string> kStatusCalls = {"newfstatat", "fstat"};
const std::string kStoreClosed =
    "kt2quor: " + kEdgeStore +
    ": Input/output error when closed, after it was saved and synced: the "
    "planet store is whole and in place\n";
// The calls of a run's last steps, where the converted report and the
// store take their places.
const std::vector<std::string> kEndSteps = {"fsync", "pwrite64", "linkat",
                                            "rename", "unlink"};

using B = Before;
using L = Left;

// clang-format off
const EdgeCase kEdgeCases[] = {
    // 1. The console is progress only: a pipe closed, or no console at all,
    // stops no run.
    {"Case01_ConsoleAClosedPipeInABuild", B::kFirstRun, {}, {kTurn0Report},
     "", Plain(StdoutToClosedPipe), 0, "", L::kAsUninterrupted,
     L::kAsUninterrupted, "Mutan000.rep"},
    {"Case01_ConsoleAClosedPipeInACheck", B::kStoreBuilt, {}, {kTurn5Report},
     "", Plain(StdoutToClosedPipe), 0, "", L::kAsUninterrupted,
     L::kAsUninterrupted, "Mutan005.rep"},
    {"Case01_ConsoleClosed", B::kStoreBuilt, {}, {kTurn5Report}, "",
     Plain([] { close(STDOUT_FILENO); }), 0, "", L::kAsUninterrupted,
     L::kAsUninterrupted, "Mutan005.rep"},
    {"Case01_MessageToAClosedPipe", B::kFirstRun, {}, {"missing.rep"}, "",
     Plain([] {
       ToClosedPipe(STDOUT_FILENO);
       ToClosedPipe(STDERR_FILENO);
     }),
     2, "", L::kAsBefore, L::kAsBefore},
    // 2. A file-size limit: the write past it fails, and the run ends
    // naming the file. The save of a check run stops there too: records
    // below the limit hold their changes; the earlier converted report
    // stays as it was.
    {"Case02_FileSizeLimitInABuild", B::kFirstRun, {}, {kTurn0Report}, "",
     FileSizeLimited(100 * 1024), 27, kEdgeStore + kTooLarge, L::kAsBefore,
     L::kAsBefore},
    {"Case02_FileSizeLimitInACheck", B::kStoreBuilt, {}, {kTurn5Report}, "",
     FileSizeLimited(1000 * kPlanetRecordSize), 27, kTurn5Output + kTooLarge,
     L::kSavedInPart, L::kAsBefore, "Mutan005.rep"},
    // 3. A report larger than 128 MiB, or a device that never ends, is
    // refused before the store is opened; the memory stays bounded.
    {"Case03_EndlessZeros", B::kStoreBuilt, {}, {"/dev/zero"}, "",
     BoundedInMemory(), 27, "/dev/zero" + kTooLarge, L::kAsBefore,
     L::kAsBefore},
    {"Case03_EndlessRandomBytes", B::kStoreBuilt, {}, {"/dev/urandom"}, "",
     BoundedInMemory(), 27, "/dev/urandom" + kTooLarge, L::kAsBefore,
     L::kAsBefore},
    {"Case03_SparseFileOf8GiB", B::kStoreBuilt, Sparse("huge.rep", kEightGiB),
     {"huge.rep"}, "", BoundedInMemory(), 27, "huge.rep" + kTooLarge,
     L::kAsBefore, L::kAsBefore, "", false, kEightGiB},
    {"Case03_ReportOfExactly128MiB", B::kStoreBuilt,
     Sparse("full.rep", k128MiB), {"full.rep"}, "", BoundedInMemory(),
     3,
     "Normal report header not found (word#1=Orvane, #6=Report)\n"
     "kt2quor: full.rep" +
         kNoHeaderDetail,
     L::kAsBefore, L::kAsBefore, "", false, k128MiB},
    {"Case03_ReportOfAByteMore", B::kStoreBuilt,
     Sparse("over.rep", k128MiB + 1), {"over.rep"}, "",
     BoundedInMemory(), 27, "over.rep" + kTooLarge, L::kAsBefore,
     L::kAsBefore, "", false, k128MiB + 1},
    // 4. A failed read of the console input is no end of it.
    {"Case04_ReadErrorWhileTheSizeIsTyped", B::kFirstRun, {}, {kTurn5Report},
     "x\n547\n", NthCallFailing({"read"}, "read(0<", 3), 5,
     "standard input: " + kEio, L::kAsBefore, L::kAsBefore, "", true},
    {"Case04_ReadErrorAtTheKeyQuestion", B::kFirstRun, {}, {kTurn5Report},
     "x\n547\n", NthCallFailing({"read"}, "read(0<", 0), 5,
     "standard input: " + kEio, L::kAsBefore, L::kAsBefore, "", true},
    // 5. A store link that leads nowhere is no missing store.
    {"Case05_StoreLinkToNothing", B::kFirstRun,
     [] { fs::create_symlink("gone.mkt", kEdgeStore); }, {kTurn0Report}, "",
     Plain(), 2, kEdgeStore + ": No such file or directory\n", L::kAsBefore,
     L::kAsBefore},
    // 6. SIGQUIT (Ctrl and the backslash key) ends a build as Ctrl+C does.
    {"Case06_QuitAtTheKeyQuestion", B::kFirstRun, {}, {kTurn5Report}, "",
     SignalledAtTheQuestion(SIGQUIT), 1000 + SIGQUIT, "", L::kAsBefore,
     L::kAsBefore},
    {"Case06_CtrlBackslashOnATerminal", B::kFirstRun, {}, {kTurn5Report}, "",
     OnTerminal([](TerminalRun& t) {
       EXPECT_TRUE(t.WaitForKeyMode(true) && t.Type("\x1c"));
     }),
     1000 + SIGQUIT, "", L::kAsBefore, L::kAsBefore},
    {"Case06_KillQuitOnATerminal", B::kFirstRun, {}, {kTurn5Report}, "",
     OnTerminal([](TerminalRun& t) {
       EXPECT_TRUE(t.WaitForKeyMode(true));
       t.Signal(SIGQUIT);
     }),
     1000 + SIGQUIT, "", L::kAsBefore, L::kAsBefore},
    // 7. A lock the system refuses ends the run naming the store; the
    // build's temporary file goes first.
    {"Case07_LockRefusedInABuild", B::kFirstRun, {}, {kTurn0Report}, "",
     NthCallFailing({"flock"}, "flock(", 0, "ENOLCK"), 37,
     kEdgeStore + ": No locks available\n", L::kAsBefore, L::kAsBefore, "",
     true},
    {"Case07_LockRefusedInACheck", B::kStoreBuilt, {}, {kTurn5Report}, "",
     NthCallFailing({"flock"}, "flock(", 0, "ENOLCK"), 37,
     kEdgeStore + ": No locks available\n", L::kAsBefore, L::kAsBefore, "",
     true},
    // 7b. A status call or a flag change on the temporary file that a
    // build has just made fails: the run ends naming the store, with that
    // call's own error, and the file goes.
    {"Case07_StatusOfTheNewTemporaryFileFailing", B::kFirstRun, {},
     {kTurn0Report}, "", NthCallFailing(kStatusCalls, "/edge.mkt.tmp>", 0),
     5, kEdgeStore + ": " + kEio, L::kAsBefore, L::kAsBefore, "", true},
    {"Case07_FlagsOfTheNewTemporaryFileUnread", B::kFirstRun, {},
     {kTurn0Report}, "", NthCallFailing({"fcntl"}, "edge.mkt.tmp>, F_GETFL", 0),
     5, kEdgeStore + ": " + kEio, L::kAsBefore, L::kAsBefore, "", true},
    {"Case07_FlagsOfTheNewTemporaryFileUnset", B::kFirstRun, {},
     {kTurn0Report}, "", NthCallFailing({"fcntl"}, "edge.mkt.tmp>, F_SETFL", 0),
     5, kEdgeStore + ": " + kEio, L::kAsBefore, L::kAsBefore, "", true},
    // 7c. A failed truncation of the build's temporary file, which it may
    // take over from a killed build, ends the run naming the store; the
    // file goes.
    {"Case07_TruncationOfTheTemporaryFileFailing", B::kFirstRun, {},
     {kTurn0Report}, "", NthCallFailing({"ftruncate"}, "/edge.mkt.tmp>", 0),
     5, kEdgeStore + ": " + kEio, L::kAsBefore, L::kAsBefore, "", true},
    // 8. A failed read, seek or status call is an I/O error, never a
    // damaged store or a report without its header.
    {"Case08_EachCallOnTheStoreFailing", B::kStoreBuilt, {}, {kTurn5Report},
     "", EachCallFailing({"read", "lseek", "newfstatat", "fstat"},
                         "/" + kEdgeStore + ">"),
     5, kEdgeStore + ": " + kEio, L::kAsBefore, L::kAsBefore, "", true},
    {"Case08_EachReadOfTheReportFailing", B::kStoreBuilt, {}, {kTurn5Report},
     "", EachCallFailing({"read", "lseek"}, "/" + kTurn5Report + ">"),
     5, kTurn5Report + ": " + kEio, L::kAsBefore, L::kAsBefore, "", true},
    // The report's status calls: the open's own (a report that cannot be
    // opened is not found), then the read's, which learns its size.
    {"Case08_TheReportsOpenFailing", B::kStoreBuilt, {}, {kTurn5Report}, "",
     NthCallFailing(kStatusCalls, "/" + kTurn5Report + ">", 0), 2,
     "File not found\nkt2quor: " + kTurn5Report + ": cannot be opened: " +
         kEio,
     L::kAsBefore, L::kAsBefore, "", true},
    {"Case08_TheReportsSizeFailing", B::kStoreBuilt, {}, {kTurn5Report}, "",
     NthCallFailing(kStatusCalls, "/" + kTurn5Report + ">", 1), 5,
     kTurn5Report + ": " + kEio, L::kAsBefore, L::kAsBefore, "", true},
    // The look at a second parameter, to tell a report from an output,
    // failing: the system's error, not a later look's answer.
    {"Case08_TheSecondParametersStatusFailing", B::kStoreBuilt, {},
     {kTurn5Report, kTurn0Report}, "",
     NthCallFailing(kStatusCalls, "\"" + kTurn0Report + "\"", 0), 5,
     kTurn0Report + ": " + kEio, L::kAsBefore, L::kAsBefore, "", true},
    // The check that the converted report's temporary name still names
    // its file, failing: the system's error, not a file gone, and the
    // temporary file goes once a second look finds it the run's own.
    {"Case08_TheOutputsTemporaryNameUnchecked", B::kStoreBuilt, {},
     {kTurn5Report}, "", NthCallFailing(kStatusCalls, "-0.tmp\"", 0),
     5, kTurn5Output + ": " + kEio, L::kAsUninterrupted, L::kAsBefore, "",
     true},
    // A failed close of the store, once it is saved, synced and in place,
    // loses nothing: the run ends as converted and says so. A built
    // store's file is closed last of the files without a name.
    {"Case08_TheBuiltStoresCloseFailing", B::kFirstRun, {}, {kTurn0Report},
     "", NthCallFailing({"close"}, "(deleted)", -1), 0, kStoreClosed,
     L::kAsUninterrupted, L::kAsUninterrupted, "Mutan000.rep", true},
    {"Case08_TheOpenedStoresCloseFailing", B::kStoreBuilt, {}, {kTurn5Report},
     "", NthCallFailing({"close"}, "/" + kEdgeStore + ">)", -1), 0,
     kStoreClosed, L::kAsUninterrupted, L::kAsUninterrupted, "Mutan005.rep",
     true},
    // 8b. A pipe among several reports (here the console input, a turn-1
    // report) can be read only once: the first look at the reports refuses
    // it, before anything is converted.
    {"Case08_APipeAmongSeveralReports", B::kStoreBuilt, {},
     {kTurn0Report, "/dev/stdin", kTurn5Report},
     "Orvane KT edge Turn 1 Report for Mutants\r\n", Plain(), 2,
     "File not found\nkt2quor: /dev/stdin: no regular file; a pipe or a "
     "device can be read only once, so it converts only on its own\n"
     "Left unconverted: " + kTurn0Report + ", /dev/stdin, " + kTurn5Report +
         "\n",
     L::kAsBefore, L::kAsBefore},
    // 9. Keys typed before a question is shown answer nothing.
    {"Case09_KeyTypedAsALine", B::kFirstRun, {}, {kTurn5Report}, kAnswers40,
     OnTerminal([](TerminalRun& t) { TypeKeyThenSize(t, "120\r"); }), 0, "",
     L::kAsUninterrupted, L::kAsUninterrupted, "Mutan005.rep"},
    {"Case09_EnterTypedTwiceAhead", B::kFirstRun, {}, {kTurn5Report}, "",
     OnTerminal(
         [](TerminalRun& t) {
           EXPECT_TRUE(t.WaitForKeyMode(true) && t.Type("\x1b"));
         },
         "\r\r"),
     4, "Ok\nkt2quor: " + kTurn5Report + kEscDetail, L::kAsBefore,
     L::kAsBefore},
    // 10. Stopped at the key question and continued.
    {"Case10_StoppedAndContinuedAtTheKeyQuestion", B::kFirstRun, {},
     {kTurn5Report}, kAnswers40, OnTerminal([](TerminalRun& t) {
       EXPECT_TRUE(t.WaitForKeyMode(true) && t.Type("\x1a"));
       EXPECT_TRUE(t.WaitForContinue());
       TypeKeyThenSize(t, "y");
     }),
     0, "", L::kAsUninterrupted, L::kAsUninterrupted, "Mutan005.rep"},
    // 11. A byte order mark before the header line.
    {"Case11_ReportWithAByteOrderMark", B::kFirstRunWithByteOrderMark, {},
     {kTurn0Report}, "", Plain(), 0, "", L::kAsUninterrupted,
     L::kAsUninterrupted, "Mutan000.rep"},
    // 12. Where the output is the job, a failed write of it is an error.
    {"Case12_HelpToAFullDisk", B::kStoreBuilt, {}, {"--help"}, "",
     Plain(StdoutToFullDisk), 28, kFullDisk, L::kAsBefore, L::kAsBefore},
    {"Case12_VersionToAFullDisk", B::kStoreBuilt, {}, {"--version"}, "",
     Plain(StdoutToFullDisk), 28, kFullDisk, L::kAsBefore, L::kAsBefore},
    {"Case12_HelpToAClosedPipe", B::kStoreBuilt, {}, {"-h"}, "",
     Plain(StdoutToClosedPipe), 32, "standard output: Broken pipe\n",
     L::kAsBefore, L::kAsBefore},
    {"Case12_MktdumpHelpToAFullDisk", B::kStoreBuilt, {}, {"--help"}, "",
     Plain(StdoutToFullDisk, KT2QUOR_MKTDUMP), 28, kFullDisk, L::kAsBefore,
     L::kAsBefore},
    {"Case12_MktdumpVersionToAFullDisk", B::kStoreBuilt, {}, {"--version"}, "",
     Plain(StdoutToFullDisk, KT2QUOR_MKTDUMP), 28, kFullDisk, L::kAsBefore,
     L::kAsBefore},
    {"Case12_MktdumpListingToAFullDisk", B::kStoreBuilt, {}, {kEdgeStore}, "",
     Plain(StdoutToFullDisk, KT2QUOR_MKTDUMP), 28, kFullDisk, L::kAsBefore,
     L::kAsBefore},
    // 13. mktdump tells what it found, not where it stopped reading.
    {"Case13_MktdumpOfEndlessZeros", B::kStoreBuilt, {}, {"/dev/zero"}, "",
     BoundedInMemory(KT2QUOR_MKTDUMP), 6,
     "/dev/zero" + kNotAStore +
         "it holds 31000 records or more, more than any planet store\n",
     L::kAsBefore, L::kAsBefore},
    {"Case13_MktdumpOfA31000RecordFile", B::kStoreBuilt,
     Sparse("full.mkt", 31000 * kPlanetRecordSize), {"full.mkt"}, "",
     BoundedInMemory(KT2QUOR_MKTDUMP), 6,
     "full.mkt" + kNotAStore +
         "it holds 31000 records or more, more than any planet store\n",
     L::kAsBefore, L::kAsBefore, "", false, 31000 * kPlanetRecordSize},
    {"Case13_MktdumpOfASparseFileOf8GiB", B::kStoreBuilt,
     Sparse("huge.mkt", kEightGiB), {"huge.mkt"}, "",
     BoundedInMemory(KT2QUOR_MKTDUMP), 6,
     "huge.mkt" + kNotAStore +
         "its 8589934592 bytes are not a whole number of 101-byte records\n",
     L::kAsBefore, L::kAsBefore, "", false, kEightGiB},
    // 14. Ended at each step of its end: the report's sync, its temporary
    // name and its rename onto the earlier report, the store's save, sync
    // and name, the removal of the build's temporary file; or at each
    // write of the report. The earlier report is whole or the new one is,
    // never a cut one; the store is as before or as after (a build whole or
    // none, a check run's records each old or new); the next run converts
    // as an uninterrupted one does. Only SIGKILL leaves a temporary file.
    {"Case14_CheckKilledAtEachStepOfItsEnd", B::kStoreBuilt, {},
     {kTurn5Report}, "",
     SignalledAtEachCall(kEndSteps, "", "SIGKILL"), 1000 + SIGKILL, "",
     L::kSavedInPart, L::kOneOrTheOther, "Mutan005.rep", true, 0, true},
    {"Case14_BuildKilledAtEachStepOfItsEnd", B::kFirstRun, {},
     {kTurn0Report}, "",
     SignalledAtEachCall(kEndSteps, "", "SIGKILL"), 1000 + SIGKILL, "",
     L::kOneOrTheOther, L::kOneOrTheOther, "Mutan000.rep", true, 0, true},
    {"Case14_CheckKilledAtEachWriteOfTheReport", B::kStoreBuilt, {},
     {kTurn5Report}, "",
     SignalledAtEachCall({"write"}, "(deleted)", "SIGKILL"), 1000 + SIGKILL,
     "", L::kSavedInPart, L::kOneOrTheOther, "Mutan005.rep", true, 0, true},
    {"Case14_CheckTerminatedAtEachStepOfItsEnd", B::kStoreBuilt, {},
     {kTurn5Report}, "",
     SignalledAtEachCall(kEndSteps, "", "SIGTERM"), 1000 + SIGTERM, "",
     L::kSavedInPart, L::kOneOrTheOther, "Mutan005.rep", true},
    {"Case14_BuildTerminatedAtEachStepOfItsEnd", B::kFirstRun, {},
     {kTurn0Report}, "",
     SignalledAtEachCall(kEndSteps, "", "SIGTERM"), 1000 + SIGTERM, "",
     L::kOneOrTheOther, L::kOneOrTheOther, "Mutan000.rep", true},
};
// clang-format on

// What the run left of `name`, given what it must have left, checked as
// far as it can be; `expected` gets the bytes it must hold.
void ExpectLeft(const std::string& what, const std::string& name, Left left,
                const FolderContents& before,
                const FolderContents& uninterrupted,
                const FolderContents& after, FolderContents& expected) {
  const auto bytes = [name](const FolderContents& files) {
    const auto found = files.find(name);
    return found == files.end() ? std::string() : found->second;
  };
  switch (left) {
    case Left::kAsBefore:
      return;
    case Left::kAsUninterrupted:
      expected.erase(name);
      if (uninterrupted.count(name) != 0) expected[name] = bytes(uninterrupted);
      return;
    case Left::kSavedInPart:
      EXPECT_TRUE(
          EachRecordOldOrNew(bytes(before), bytes(uninterrupted), bytes(after)))
          << what << ": " << name;
      break;
    case Left::kAsFarAsWritten:
      EXPECT_TRUE(bytes(uninterrupted).starts_with(bytes(after)))
          << what << ": " << name;
      break;
    case Left::kOneOrTheOther: {
      const auto same = [&](const FolderContents& files) {
        return files.count(name) == after.count(name) &&
               bytes(files) == bytes(after);
      };
      EXPECT_TRUE(same(before) || same(uninterrupted))
          << what << ": " << name << " is neither as before nor as after";
      expected.erase(name);
      break;
    }
  }
  if (after.count(name) != 0) expected[name] = bytes(after);
}

void CheckEnd(const EdgeCase& c, const FolderContents& before,
              const EdgeOutcome& run, const std::string& label) {
  const std::string what = c.name + (label.empty() ? "" : ", " + label);
  EXPECT_EQ(c.status, run.status) << what;
  EXPECT_EQ(c.err, run.err) << what;
  if (c.status != 0) {
    EXPECT_EQ(std::string::npos, run.out.find("All done")) << what;
  }
  if (!run.modes.empty()) {
    EXPECT_EQ("ICANON ECHO", run.modes) << what;
    EXPECT_EQ("", run.unread) << what;
  }
  const FolderContents after = EdgeContents();
  const bool compared =
      c.store != Left::kAsBefore || c.report != Left::kAsBefore;
  const FolderContents none;
  const FolderContents& uninterrupted =
      compared ? UninterruptedRun(c.before, c.args, c.answers) : none;
  FolderContents expected = before;
  ExpectLeft(what, kEdgeStore, c.store, before, uninterrupted, after, expected);
  if (*c.output != '\0') {
    ExpectLeft(what, c.output, c.report, before, uninterrupted, after,
               expected);
  }
  // A killed run's converted report's temporary file holds nothing but
  // the run's own report; the next build takes up or removes the store's.
  const bool may_leave =
      c.may_leave_temporary_files && run.status == 1000 + SIGKILL;
  if (may_leave) {
    const auto whole = uninterrupted.find(c.output);
    for (const std::string& name : LeftoverReports(
             after, whole == uninterrupted.end() ? "" : whole->second, what)) {
      EXPECT_FALSE(after.at(name).empty()) << what << ": " << name;
    }
  }
  std::set<std::string> names, expected_names;
  for (const auto& [name, bytes] : after) {
    if (name.ends_with(".tmp") && may_leave) continue;
    names.insert(name);
    EXPECT_FALSE(name.ends_with(".tmp")) << what << ": " << name;
    EXPECT_TRUE(expected.count(name) != 0 && expected.at(name) == bytes)
        << what << ": " << name << " is not as it should be";
  }
  for (const auto& [name, bytes] : expected) expected_names.insert(name);
  EXPECT_EQ(expected_names, names) << what;
  if (fs::is_symlink(kEdgeStore)) {
    EXPECT_EQ("gone.mkt", fs::read_symlink(kEdgeStore)) << what;
    EXPECT_FALSE(fs::exists("gone.mkt")) << what;
  }
  if (c.store == Left::kSavedInPart || c.report == Left::kOneOrTheOther) {
    // The next run redoes what the stopped one did not save.
    const Outcome rerun = RunToEnd(c.args, c.answers);
    EXPECT_EQ(0, rerun.status) << what << ": " << rerun.err;
    // Every other file, the input reports among them, is as it was before
    // the stopped run, and the rerun leaves no temporary file: only the
    // killed run's own report files stay, which no later run may take for
    // its own.
    FolderContents redone = before;
    for (const std::string& name : {kEdgeStore, std::string(c.output)}) {
      redone[name] = uninterrupted.at(name);
    }
    for (const auto& [name, bytes] : after) {
      if (name.starts_with("kt2quor-") && name.ends_with(".tmp")) {
        redone[name] = bytes;
      }
    }
    const FolderContents again = EdgeContents();
    EXPECT_TRUE(redone == again) << what;
  }
}

class SystemEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(SystemEdge, EndsCleanly) {
  const EdgeCase& c = GetParam();
  std::string why;
  if (c.needs_strace && !StraceRuns(why)) GTEST_SKIP() << why;
  rlimit file_size{};
  getrlimit(RLIMIT_FSIZE, &file_size);
  if (file_size.rlim_cur != RLIM_INFINITY &&
      file_size.rlim_cur < c.needs_file_size) {
    GTEST_SKIP() << "a file of " << c.needs_file_size
                 << " bytes is over the file-size limit of "
                 << file_size.rlim_cur;
  }
  c.run(c, [&](const FolderContents& before, const EdgeOutcome& run,
               const std::string& label) { CheckEnd(c, before, run, label); });
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemEdge, testing::ValuesIn(kEdgeCases),
                         [](const testing::TestParamInfo<EdgeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

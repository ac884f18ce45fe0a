/*
 * Pins the wording and the exit status of the ways a run stops. Functions that only build text are
 * called directly, while Fail and FailIo run inside StopOf, which hands back the RunStop they
 * threw so that its status, message and detail can be checked. Expected texts are mostly written
 * out in full, so a change of wording in the code has to be made here as well.
 */
#include "base/fail.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "stop_testing.h"

namespace {

// No detail is given here, so the "{}" of kUsage is replaced by nothing and the line reads
// "kt2quor" without a suffix. A code whose text is empty shows its status instead: 42 gives
// "Problem #42".
TEST(FailMessage, OwnTextsAndProblemNumbers) {
  struct Case {
    // A reference suffices, as the codes are constants of the header that outlive the table.
    const FailCode& code;
    int status;
    const char* message;
  } cases[] = {
      {kUsage, 1, "USAGE kt2quor <rep.rep> [<outrep.rep>]"},
      {kReportNotFound, 2, "File not found"},
      {kNoReportHeader, 3,
       "Normal report header not found (word#1=Orvane, #6=Report)"},
      {kBuildStopped, 4, "Ok"},
      {kOutputOverwritesInput, 5,
       "Output report would overwrite an input file"},
      {kStoreOverwritesReport, 5,
       "Planet store would overwrite the input report"},
      {kNoBombingsHeader, 42, "Problem #42"},
      {kNoRoutesHeader, 72, "Problem #72"},
      {kNoProductionHeader, 72, "Problem #72"},
      {kNoPlayersTable, 99, "Problem #99"},
      {kNoMapFrame, 100, "Problem #100"},
      {kNoPlayersTableInSection, 103, "Problem #103"},
      {kNoShipTypesHeader, 104, "Problem #104"},
      {kNoIncomingGroupsHeader, 106, "Problem #106"},
      {kInvalidNumber, 106, "Invalid numeric format"},
      {kNoPlanetListHeader, 107, "Problem #107"},
      {kNoGroupTables, 108, "Problem #108"},
      {kUnknownPosition, 201,
       "Map incorrect; try doing the same in a clean directory."},
      {kUnknownName, 202, "Problem #202"},
      {kOverflow, 205, "Floating point overflow"},
      {kOutOfMemory, 12, "Out of memory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.message, FailMessage(c.code)) << "status " << c.status;
    // The same code again, now thrown: Fail must carry the text FailMessage gives, together with
    // the code's own status. Statuses 5, 72 and 106 occur more than once in the table, so a status
    // alone does not tell which code was used.
    const RunStop stop = StopOf([&] { Fail(c.code); });
    EXPECT_EQ(c.status, stop.status) << c.message;
    EXPECT_EQ(c.message, stop.message);
  }
}

// Control characters of a name are written visibly, so that a name never
// splits a message line or gives the console a command; other bytes stay.
TEST(ShownName, WritesControlCharactersVisibly) {
  struct Case {
    // A std::string, not a C string, because one name holds a NUL. Its length of 8 counts "nul",
    // the NUL and ".rep"; read as a C string it would end after three characters.
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"turn1.rep", "turn1.rep"},
      {"", ""},
      {"a\nb.rep", "a\\nb.rep"},
      {"a\tb\rc", "a\\tb\\rc"},
      {"\x1b[31mred.rep", "\\x1b[31mred.rep"},
      {std::string("nul\0.rep", 8), "nul\\x00.rep"},
      {"del\x7f\x1f", "del\\x7f\\x1f"},
      // A backslash, a blank and the bytes of UTF-8 are no control codes.
      {"C:\\games\\turn 1.rep", "C:\\games\\turn 1.rep"},
      {"\xc3\xa9t\xc3\xa9.rep", "\xc3\xa9t\xc3\xa9.rep"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.shown, ShownName(c.name)) << c.shown;
  }
  // Every message that names a file names it so.
  EXPECT_EQ("Output report a\\nb is not a regular file",
            FailMessage(kOutputNotRegularFile, "a\nb"));
  // Only the message is compared, so the advice, which depends on the folder the test runs in,
  // does not matter.
  EXPECT_EQ("a\\nb: No such file or directory",
            StopOf([] { FailIo("a\nb", ENOENT); }).message);
}

// A name in a command that a message suggests is typed as it is shown,
// in quotes where a blank would split it.
TEST(TypedName, QuotesANameWithABlank) {
  EXPECT_EQ("turn3.rep", TypedName("turn3.rep"));
  EXPECT_EQ("\"turn 3.rep\"", TypedName("turn 3.rep"));
  // Both rules at once: the line break is written as a backslash and an n, and the blank brings
  // the quotes around the whole shown name.
  EXPECT_EQ("\"a\\nb c.rep\"", TypedName("a\nb c.rep"));
}

// The detail need not be a file name: it may be the text of an internal error or the program's
// suffix. The cases place it inside the text, at its end and in the middle of a word.
TEST(FailMessage, TheDetailStandsInItsPlace) {
  EXPECT_EQ(
      "Planet store game.mkt is damaged; delete it and the next run builds "
      "it again",
      FailMessage(kDamagedStore, "game.mkt"));
  EXPECT_EQ("Internal error: bad cast",
            FailMessage(kInternalError, "bad cast"));
  EXPECT_EQ("USAGE kt2quor.exe <rep.rep> [<outrep.rep>]",
            FailMessage(kUsage, ".exe"));
  EXPECT_EQ("Output report /dev/null is not a regular file",
            FailMessage(kOutputNotRegularFile, "/dev/null"));
}

TEST(FailIo, NamesTheFileAndNeverGivesStatusZero) {
  // 28 is ENOSPC on Linux, which is where the expected reason comes from.
  const RunStop named = StopOf([] { FailIo("Mutan007.rep", 28); });
  EXPECT_EQ(28, named.status);
  EXPECT_EQ("Mutan007.rep: No space left on device", named.message);
  // 0 would mean success to the caller of the program, so FailIo puts EIO in its place.
  EXPECT_NE(0, StopOf([] { FailIo("x", 0); }).status);
  // Only the error number's low 8 bits make the status.
  EXPECT_EQ(28, StopOf([] { FailIo("x", 256 + 28); }).status);
}

// The line after an I/O error, for each cause the system can tell.
TEST(IoFailureAdvice, SaysTheCauseAndTheWayOut) {
  // Taken from the platform rather than written out, so that the expected advice follows the
  // command of the system the test runs on.
  const std::string writable(WritableCommandStart());
  const std::string on_a_drive = "give a name on a drive that exists";
  // Two causes use the file name. A missing drive shows it up to and including the colon, in the
  // case it was typed, so "q:\games\turn 3.rep" gives "q:"; a read-only file shows the whole name,
  // quoted if it holds a blank. The other advice is the same for any name.
  struct Case {
    FailureCause cause;
    const char* file;
    std::string advice;
  } cases[] = {
      {FailureCause::kNotKnown, "a.mkt", ""},
      {FailureCause::kMissingFolder, "out/new.rep",
       "the folder it would be in does not exist; make that folder first, or "
       "give a name in a folder that exists"},
      {FailureCause::kMissingDrive, "N:new.rep",
       "there is no drive N: on this computer; " + on_a_drive},
      {FailureCause::kMissingDrive, "q:\\games\\turn 3.rep",
       "there is no drive q: on this computer; " + on_a_drive},
      {FailureCause::kInUse, "turn005.rep",
       "open in another program: close it and run again"},
      {FailureCause::kReadOnlyFile, "a.mkt",
       "read-only; make it writable (" + writable + "a.mkt) and run again"},
      {FailureCause::kReadOnlyFile, "my game.mkt",
       "read-only; make it writable (" + writable +
           "\"my game.mkt\") and run again"},
      {FailureCause::kReadOnlyFolder, "Mutan001.rep",
       "its folder cannot be written (it is read-only, or not yours); "
       "convert in a folder you may write in"},
      {FailureCause::kNoPermission, "a.mkt",
       "no permission to use it; ask its owner for that, or work on a copy of "
       "your own"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.advice, IoFailureAdvice(c.cause, c.file)) << c.file;
  }
}

// FailIo's second line names the file; an error whose cause nobody can
// tell gets none.
TEST(FailIo, AddsTheAdviceOfTheCause) {
  // The path must lead into a folder that does not exist where the test runs, because FailIo looks
  // at the file system to find the cause.
  const RunStop stop = StopOf([] { FailIo("no/such/folder/x.rep", ENOENT); });
  EXPECT_EQ("no/such/folder/x.rep: No such file or directory", stop.message);
  // An empty name will do here, as the advice for a missing folder does not mention the file.
  EXPECT_EQ(IoFailureAdvice(FailureCause::kMissingFolder, ""),
            stop.detail.text);
  EXPECT_EQ("no/such/folder/x.rep", stop.detail.file);
  // An EIO has no cause that can be told, so the detail's text is empty, which means no second
  // line.
  const RunStop unknown = StopOf([] { FailIo("x.rep", EIO); });
  EXPECT_NE(0, unknown.status);
  EXPECT_EQ("", unknown.detail.text);
}

}  // namespace

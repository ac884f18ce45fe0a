#include "base/fail.h"

#include <gtest/gtest.h>

namespace {

TEST(FailMessage, OwnTextsAndProblemNumbers) {
  struct Case {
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
    try {
      Fail(c.code);
    } catch (const RunStop& stop) {
      EXPECT_EQ(c.status, stop.status) << c.message;
      EXPECT_EQ(c.message, stop.message);
    }
  }
}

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
  try {
    FailIo("Mutan007.rep", 28);
  } catch (const RunStop& stop) {
    EXPECT_EQ(28, stop.status);
    EXPECT_EQ("Mutan007.rep: No space left on device", stop.message);
  }
  try {
    FailIo("x", 0);
  } catch (const RunStop& stop) {
    EXPECT_NE(0, stop.status);
  }
  // Only the error number's low 8 bits make the status.
  try {
    FailIo("x", 256 + 28);
  } catch (const RunStop& stop) {
    EXPECT_EQ(28, stop.status);
  }
}

}  // namespace

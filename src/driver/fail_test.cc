/*
 * Checks the message of each code and the status and text carried by the RunStop that Fail and
 * FailIo throw. Each throwing call is caught on the spot, and its fields are compared in the
 * handler.
 */
#include "driver/fail.h"

#include <gtest/gtest.h>

namespace {

TEST(FailMessage, OwnTextsAndProblemNumbers) {
  struct Case {
    int code;
    const char* message;
  } cases[] = {
      {1, "USAGE kt2quor.exe <rep.rep> [<outrep.rep>]"},
      {2, "File not found"},
      {3, "Normal report header not found (word#1=Orvane, #6=Report)"},
      {4, "Ok"},
      {5, "Output report would overwrite an input file"},
      {42, "Problem #42"},
      {72, "Problem #72"},
      {99, "Problem #99"},
      {100, "Problem #100"},
      {108, "Problem #108"},
      {201, "Map incorrect; try doing the same in a clean directory."},
      {202, "Problem #202"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.message, FailMessage(c.code)) << "code " << c.code;
  }
}

TEST(Fail, StatusIsTheCodesLowEightBits) {
  try {
    // 298 & 0xFF is 42, for the status and the number in the message alike.
    Fail(256 + 42);
  } catch (const RunStop& stop) {
    EXPECT_EQ(42, stop.status);
    EXPECT_EQ("Problem #42", stop.message);
  }
}

TEST(FailIo, NamesTheFileAndNeverGivesStatusZero) {
  try {
    FailIo("Mutan007.rep", 28);
  } catch (const RunStop& stop) {
    EXPECT_EQ(28, stop.status);
    // The reason after the colon is strerror's text for error 28, so it follows the wording of the
    // platform's C library.
    EXPECT_EQ("Mutan007.rep: No space left on device", stop.message);
  }
  try {
    FailIo("x", 0);
  } catch (const RunStop& stop) {
    EXPECT_NE(0, stop.status);
  }
}

}  // namespace

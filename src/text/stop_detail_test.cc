/*
 * Pins down line numbering from 1, with 0 for no line, and the quoting of report lines.
 */
#include "text/stop_detail.h"

#include <gtest/gtest.h>

namespace {

TEST(DetailAt, NamesTheLineCountingFromOne) {
  const StopDetail at = DetailAt("no planet", 11);
  EXPECT_EQ("no planet", at.text);
  EXPECT_EQ(12, at.line);
  EXPECT_EQ("", at.file);  // the report being converted
  EXPECT_EQ(1, DetailAt("x", 0).line);
  EXPECT_EQ(0, DetailAt("x").line);
  EXPECT_EQ(0, DetailAt("x", kNoLine).line);
}

TEST(QuotedLine, DropsTheBlanksAround) {
  // Blanks are dropped at the ends only: inner double spaces stay, and an inner tab comes out as a
  // backslash and "t".
  struct Case {
    const char* line;
    const char* quoted;
  } cases[] = {
      {"Your Routes", "\"Your Routes\""},
      {"  Your  Routes \t", "\"Your  Routes\""},
      {"\tN X Y", "\"N X Y\""},
      {"", "\"\""},
      {" \t ", "\"\""},
      // A control character of the report is shown, never sent as is.
      {"Your\x1b[2JRoutes", "\"Your\\x1b[2JRoutes\""},
      {"N\tX\tY", "\"N\\tX\\tY\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.quoted, QuotedLine(c.line)) << "line \"" << c.line << "\"";
  }
}

}  // namespace

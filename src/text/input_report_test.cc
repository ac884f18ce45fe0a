#include "text/input_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& bytes) {
  InputReport input(bytes);
  std::vector<std::string> lines;
  while (!input.AtEnd()) lines.emplace_back(input.ReadLine());
  return lines;
}

TEST(InputReport, LineRules) {
  const std::string long_line(300, 'x');
  struct Case {
    std::string bytes;
    std::vector<std::string> want;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"\r\n\r\n", {"", ""}},
      {"\r\r", {"", ""}},
      {"\n\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},  // a lone LF, then a CR
      {"a\r\r\nb", {"a", "", "b"}},
      // Ctrl-Z ends the input, also inside a line.
      {"a\r\nb\x1A"
       "c\r\nd\r\n",
       {"a", "b"}},
      {"\x1A"
       "a\r\n",
       {}},
      {"a\r\n\x1A", {"a"}},
      // Only the first 255 characters are kept; the rest of the line goes.
      {long_line + "\r\nnext", {long_line.substr(0, 255), "next"}},
      {long_line, {long_line.substr(0, 255)}},
      {long_line.substr(0, 255) + "\r\n", {long_line.substr(0, 255)}},
      // Other control characters are ordinary characters.
      {std::string("a\0b\b\tc\r\n", 8), {std::string("a\0b\b\tc", 6)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, Lines(c.bytes)) << "case " << c.bytes;
  }
}

TEST(InputReport, ReadingPastTheEndGivesEmptyLinesUntilRewound) {
  InputReport input("first\r\nlast\r\n");
  EXPECT_FALSE(input.AtEnd());
  EXPECT_EQ("first", input.ReadLine());
  EXPECT_FALSE(input.AtEnd());
  EXPECT_EQ("last", input.ReadLine());
  EXPECT_TRUE(input.AtEnd());
  EXPECT_EQ("", input.ReadLine());
  EXPECT_EQ("", input.ReadLine());
  EXPECT_TRUE(input.AtEnd());
  input.Rewind();
  EXPECT_FALSE(input.AtEnd());
  EXPECT_EQ("first", input.ReadLine());
}

TEST(InputReport, AnEmptyInputIsAtItsEnd) {
  InputReport input("");
  EXPECT_TRUE(input.AtEnd());
  EXPECT_EQ("", input.ReadLine());
  EXPECT_EQ(0u, input.LineCount());
}

}  // namespace

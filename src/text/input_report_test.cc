#include "text/input_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "report_testing.h"

namespace {

std::vector<std::string> Lines(const std::string& bytes) {
  InputReport input = ReportOf(bytes);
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
      // A run of CRs followed by an LF is one line end; CRs not followed
      // by one each end a line.
      {"a\r\r\nb", {"a", "b"}},
      {"a\r\r\r\r\nb\r\r\n", {"a", "b"}},
      {"\r\r\n\r\r\n", {"", ""}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\r\r\rb\r\r", {"a", "", "", "b", ""}},
      {"a\r\r\n\nb", {"a", "", "b"}},
      {"a\r\r\n\r\rb", {"a", "", "", "b"}},
      {"a\n\r\r\nb", {"a", "", "b"}},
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
      // A UTF-8 byte order mark at the very start is no part of a line;
      // anywhere else, or cut short, its bytes are characters.
      {"\xEF\xBB\xBFOrvane\r\nb", {"Orvane", "b"}},
      {"\xEF\xBB\xBF\r\nb", {"", "b"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", {"\xEF\xBB\xBFx"}},
      {"\xEF\xBBOrvane", {"\xEF\xBBOrvane"}},
      {"x\r\n\xEF\xBB\xBFy", {"x", "\xEF\xBB\xBFy"}},
      {"\xEF\xBB\xBF\x1Ax", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, Lines(c.bytes)) << "case " << c.bytes;
  }
}

// Texts of letters, CR and LF in runs of every length, as a plain reading
// of the rules splits them: the line ends lie everywhere about the blocks
// the input is read in.
TEST(InputReport, AgreesWithTheLineRulesOnRandomTexts) {
  std::mt19937 random(26);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    const std::size_t length = random() % 600;
    while (bytes.size() < length) {
      const char c = "\r\nab"[random() % 4];
      bytes.append(c == 'a' ? random() % 70 : 1 + random() % 3, c);
    }
    // A line runs to its first CR or LF. An LF ends it; a CR whose run of
    // CRs ends in an LF ends it there, any other CR alone.
    std::vector<std::string> want;
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = start;
      while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') {
        ++end;
      }
      want.push_back(
          bytes.substr(start, std::min<std::size_t>(end - start, 255)));
      start = end + 1;
      const std::size_t crs_end = bytes.find_first_not_of('\r', end);
      if (end < bytes.size() && bytes[end] == '\r' &&
          crs_end != std::string::npos && bytes[crs_end] == '\n') {
        start = crs_end + 1;
      }
    }
    ASSERT_EQ(want, Lines(bytes)) << "round " << round;
  }
}

TEST(InputReport, ReadingPastTheEndGivesEmptyLinesUntilRewound) {
  InputReport input = ReportOf("first\r\nlast\r\n");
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
  InputReport input = ReportOf("");
  EXPECT_TRUE(input.AtEnd());
  EXPECT_EQ("", input.ReadLine());
  EXPECT_EQ(0u, input.LineCount());
}

// Whether the last line has its line end, and which line it is.
TEST(InputReport, TellsALastLineWithoutItsLineEnd) {
  struct Case {
    std::string bytes;
    bool ends_inside;
    std::size_t lines;
  };
  const Case cases[] = {
      {"a\r\nb", true, 2},
      {"a\r\nb\r\n", false, 2},
      {"a\nb\n", false, 2},
      {"a\rb\r", false, 2},
      {"a\r\nb\r\r", false, 3},
      {"a", true, 1},
      // Ctrl-Z ends the input: what follows it is no part of the report.
      {"a\r\nb\x1A\x1A", true, 2},
      {"a\r\n\x1A", false, 1},
      {"a\r\n\x1A"
       "b",
       false, 1},
      {"\x1A", false, 0},
      {"", false, 0},
      {"\xEF\xBB\xBF", false, 0},
      {"\xEF\xBB\xBF"
       "a",
       true, 1},
  };
  for (const Case& c : cases) {
    const InputReport input = ReportOf(c.bytes);
    EXPECT_EQ(c.ends_inside, input.EndsInsideLine()) << c.bytes;
    EXPECT_EQ(c.lines, input.LineCount()) << c.bytes;
  }
}

}  // namespace

/*
 * Tests the searches for title and column-header lines, the dropping of blanks and of control
 * characters, and the text given for a file without a header line. The four searches are wrapped
 * into one function type with the key bound in, so that one table can hold their cases and one
 * loop can run them. Each case reads some lines, searches, and then reads one more line, which
 * shows where the search left the input. SquashedStartsWith is instead compared with a plain
 * build-and-compare rule over many short texts.
 */
#include "text/line_search.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "report_testing.h"

namespace {

// Squashes text in place: "  N  D\tW" -> "NDW".
void RemoveBlanks(std::string& text) {
  // Only these two characters go: a "\b" or "\r" stays and counts as part of the squashed form.
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
}

// The squashed form as a new text, the plain rule the searches keep to.
std::string Squashed(std::string_view text) {
  std::string s(text);
  RemoveBlanks(s);
  return s;
}

using Search = std::function<bool(InputReport&, std::string_view&)>;

// The lambda copies the key, because it runs after this function's parameter is gone; the view
// that FindLineAt gets points into the copy held by the Search.
Search At(std::string key) {
  return [=](InputReport& in, std::string_view& found) {
    return FindLineAt(in, key, found);
  };
}

Search Ending(std::string key) {
  return [=](InputReport& in, std::string_view& found) {
    return FindLineEnding(in, key, found);
  };
}

Search SquashedFromTop(std::string key) {
  return [=](InputReport& in, std::string_view& found) {
    return FindSquashedLine(in, key, found);
  };
}

Search Next(std::string key) {
  return [=](InputReport& in, std::string_view& found) {
    return NextSquashedLine(in, key, found);
  };
}

const std::string kFrame(80, '-');

// The fields follow the order of a run. After a failed search next_line is the report's first
// line, which proves the rewind; after a match it is the line behind the match. An empty next_line
// stands for a read at the end of the input.
struct Case {
  const char* name;
  std::string report;
  int skip_lines;  // read before the search
  Search search;
  bool found;
  std::string found_line;  // empty when not found
  std::string next_line;   // the line read after the search
};

// The searches, each with the line it finds and the line read after it.
std::vector<Case> SearchCases() {
  // The reports are laid out so that a wrong starting point changes the result. With "N D W",
  // "row", "N D W", "last" and one line skipped, NextSquashedLine must find the second "N D W" and
  // leave "last" to be read; a search that rewound first would leave "row". The cases that start
  // at the end of the input still read one empty line, so there a key of some length fails and an
  // empty key matches.
  return {
      {"squashed start, blanks kept", "x\r\n   Status  of Players\r\nrow\r\n",
       0, Next("StatusofPlayers"), true, "   Status  of Players", "row"},
      {"only the start of the squashed form counts",
       "Status of Players (continued)\r\nrow\r\n", 0, Next("StatusofPlayers"),
       true, "Status of Players (continued)", "row"},
      {"squashed form too short", "Status of\r\nrow\r\n", 0,
       Next("StatusofPlayers"), false, "", "Status of"},
      {"case-sensitive", "status of players\r\n", 0, Next("StatusofPlayers"),
       false, "", "status of players"},
      {"next squashed goes on from where the input stands",
       "N D W\r\nrow\r\nN D W\r\nlast\r\n", 1, Next("NDW"), true, "N D W",
       "last"},
      {"squashed search starts at the top", "Battle at A\r\nx\r\ny\r\n", 2,
       SquashedFromTop("Battleat"), true, "Battle at A", "x"},
      {"ending: own ship types", "Your Ship Types\r\nN D A\r\n", 0,
       Ending("Ship Types"), true, "Your Ship Types", "N D A"},
      {"ending: another race's", "x\r\nMutants Ship Types\r\n", 0,
       Ending("Ship Types"), true, "Mutants Ship Types", ""},
      {"ending: a colon after it", "Ship Types:\r\nShip Types \r\n", 0,
       Ending("Ship Types"), false, "", "Ship Types:"},
      {"ending: line shorter than the key", "Types\r\n", 0,
       Ending("Ship Types"), false, "", "Types"},
      {"ending misses lines before where the input stands",
       "Ants Planets\r\nx\r\ny\r\n", 1, Ending("Planets"), false, "",
       "Ants Planets"},
      {"ending goes on from where the input stands",
       "Ants Planets\r\nx\r\nMutants Planets\r\ny\r\n", 1, Ending("Planets"),
       true, "Mutants Planets", "y"},
      {"80 dashes at column 1: 79 is too short", std::string(79, '-') + "\r\n",
       0, At(kFrame), false, "", std::string(79, '-')},
      {"80 dashes at column 1: 81 matches", std::string(81, '-') + "\r\nrow", 0,
       At(kFrame), true, std::string(81, '-'), "row"},
      {"at: only the line's start counts", "abXYc\r\nXY\r\n", 0, At("XY"), true,
       "XY", ""},
      {"at: a line shorter than the key", "ab\r\n", 0, At("abc"), false, "",
       "ab"},
      {"at goes on from where the input stands", "--\r\nx\r\n--\r\ny\r\n", 1,
       At("--"), true, "--", "y"},
      {"a match on the last line is found", "a\r\nb\r\nkey\r\n", 0, Next("key"),
       true, "key", ""},
      {"the last line without a line end", "a\r\nkey", 0, Ending("key"), true,
       "key", ""},
      {"at the end: reads one empty line, fails, rewinds",
       "Your Routes\r\nrow\r\n", 2, Next("YourRoutes"), false, "",
       "Your Routes"},
      {"an empty input", "", 0, Next("x"), false, "", ""},
      {"an empty key matches the first line read", "a\r\nb\r\n", 1, Next(""),
       true, "b", ""},
      {"an empty key at column 1", "a\r\nb\r\n", 0, At(""), true, "a", "b"},
      {"an empty key ending", "a\r\nb\r\n", 0, Ending(""), true, "a", "b"},
      {"an empty key at the end matches the empty line", "a\r\n", 1, Next(""),
       true, "", ""},
  };
}

TEST(LineSearch, FindsOrRewinds) {
  for (const Case& c : SearchCases()) {
    InputReport input = ReportOf(c.report);
    for (int i = 0; i < c.skip_lines; ++i) input.ReadLine();
    // A failed search must also clear this text, since found_line is empty in those cases.
    std::string_view found = "stale";
    EXPECT_EQ(c.found, c.search(input, found)) << "case " << c.name;
    EXPECT_EQ(c.found_line, found) << "case " << c.name;
    EXPECT_EQ(c.next_line, input.ReadLine()) << "case " << c.name;
  }
}

TEST(LineSearch, AFailedSearchLeavesTheNextOneStartingAtTheTop) {
  InputReport input = ReportOf(
      "Status of Players\r\nN D W S C P I # R\r\nrow\r\n\r\nMutants "
      "Planets\r\n");
  std::string_view found;
  ASSERT_TRUE(NextSquashedLine(input, "StatusofPlayers", found));
  EXPECT_FALSE(NextSquashedLine(input, "Bombings", found));
  ASSERT_TRUE(NextSquashedLine(input, "StatusofPlayers", found));
  EXPECT_EQ("Status of Players", found);
  ASSERT_TRUE(NextSquashedLine(input, "NDWSCPI#R", found));
  EXPECT_EQ("N D W S C P I # R", found);
  EXPECT_EQ("row", input.ReadLine());
}

TEST(StripControls, DropsCodesUpTo32) {
  // The text with "\0" is built with its length, 4, as a plain literal would end at its first
  // character. "\xFF" has to stay although it is negative where char is signed, so codes must be
  // compared as unsigned.
  struct Case {
    std::string text;
    std::string want;
  } cases[] = {
      {"Status of Players", "StatusofPlayers"},
      {"\tA\bB", "AB"},
      {std::string("\0\x1F !", 4), "!"},
      {"\x7F\xFF~", "\x7F\xFF~"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, StripControls(c.text)) << "case " << c.text;
  }
}

TEST(RemoveBlanks, DropsSpacesAndTabsOnly) {
  // The "\b" and "\r" tell this rule from StripControls, which would drop both.
  std::string line = "  N  D\tW S\bC\r ";
  RemoveBlanks(line);
  EXPECT_EQ("NDWS\bC\r", line);
  EXPECT_EQ("StatusofPlayers", Squashed("   Status  of Players"));
}

// Every text of up to `length` characters from `alphabet`.
std::vector<std::string> AllTexts(std::string_view alphabet, int length) {
  std::vector<std::string> texts = {""};
  // Each round adds one character to the texts of the round before, which lie from `from` up to
  // `to`. For "ab" and length 2 the list grows from "" to "a", "b" and then to "aa", "ab", "ba",
  // "bb".
  for (std::size_t from = 0; length-- > 0;) {
    // Taken before the loop, because push_back moves the end of the list while it runs.
    const std::size_t to = texts.size();
    for (; from < to; ++from) {
      for (const char c : alphabet) texts.push_back(texts[from] + c);
    }
  }
  return texts;
}

TEST(SquashedStartsWith, IsTheStartOfTheSquashedLine) {
  // Blanks, other controls and letters, in every order.
  for (const std::string& line : AllTexts(" \tAB\b", 5)) {
    // Keys hold no space or tab, as no squashed form does. That makes 3906 lines by 40 keys, the
    // empty line and the empty key among them.
    for (const std::string& key : AllTexts("AB\b", 3)) {
      EXPECT_EQ(Squashed(line).starts_with(key), SquashedStartsWith(line, key))
          << "line \"" << line << "\", key \"" << key << "\"";
    }
  }
}

// A file without a header line is said to be what it is, where its bytes
// tell, before any guess at the form of a report.
TEST(NoHeaderLineDetail, SaysWhatTheFileIs) {
  const std::string convert =
      "convert a turn report of the KT edition, as the game sent it";
  const std::string no_line =
      "no line has \"Orvane\" as its word 1 and \"Report\" as its word 6, as "
      "the first line of a KT turn report (\"Orvane KT GAME turn 5 Report "
      "for RACE\") has; ";
  // The planet store is known by the flag alone, whatever its bytes look like. The UTF-16 bytes
  // are given with their lengths to keep their zeros. The last text has both words in their
  // places, 1 and 6, but in lower case, so it still counts as having no header line.
  struct Case {
    const char* what;
    std::string bytes;
    bool planet_store;
    std::string text;
  } cases[] = {
      {"an empty file", "", false, "the file is empty; " + convert},
      {"a planet store, whose bytes may look like mail",
       "=3D=20\r\n=3D=20\r\n=3D=20\r\n", true,
       "this is a planet store, not a report; name the turn report to "
       "convert, and the store beside it is found by its game's name"},
      {"a converted report",
       "\tMutants Report for Orvane QUOR tiny Turn 0 Dez\r\n\r\n", false,
       "this is a report converted already (its first line says \"Report "
       "for Orvane QUOR\"); convert the KT report it was made from"},
      {"a report saved as UTF-16",
       std::string("\xff\xfeO\0r\0v\0", 8) + std::string("\r\0\n\0", 4), false,
       no_line + "this report is UTF-16 text: save it as plain text (ANSI or "
                 "UTF-8) and convert that"},
      {"some other text", "orvane kt tiny turn 0 report\r\n", false,
       no_line + convert},
  };
  for (const Case& c : cases) {
    InputReport input = ReportOf(c.bytes);
    const StopDetail detail = NoHeaderLineDetail(input, c.planet_store);
    EXPECT_EQ(c.text, detail.text) << c.what;
    // The detail concerns the file as a whole, and its line is 0 in all of these cases.
    EXPECT_EQ(0, detail.line) << c.what;
  }
}

}  // namespace

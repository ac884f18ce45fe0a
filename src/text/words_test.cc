#include "text/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& line) {
  WordList words;
  for (int n = 1; n <= kWordCount; ++n) words[n] = "old";
  SplitWords(line, words);
  std::vector<std::string> all;
  for (int n = 1; n <= kWordCount; ++n) all.emplace_back(words[n]);
  return all;
}

// The expected words, followed by empty entries up to 17.
std::vector<std::string> Words(std::vector<std::string> words) {
  words.resize(kWordCount);
  return words;
}

TEST(SplitWords, Lines) {
  const std::string word30 = "abcdefghijklmnopqrstuvwxyz0123";
  struct Case {
    std::string line;
    std::vector<std::string> want;
  } cases[] = {
      {"", {}},
      {"  Mutants\t12  4.5", {"Mutants", "12", "4.5"}},
      {"ab cd", {"ab", "cd"}},
      {"x", {"x"}},
      {" \t x", {"x"}},
      // Trailing blanks leave one more word: the line's last blank.
      {"ab ", {"ab", " "}},
      {"ab\t", {"ab", "\t"}},
      {"ab  \t", {"ab", "\t"}},
      {"ab cd \t ", {"ab", "cd", " "}},
      // A line of blanks only is like an empty line.
      {" ", {}},
      {"   \t  ", {}},
      // Control characters belong to words.
      {"a\bb \x1A c\r", {"a\bb", "\x1A", "c\r"}},
      {word30 + " next", {word30.substr(0, 25), "next"}},
      {word30 + "  ", {word30.substr(0, 25), " "}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Words(c.want), Split(c.line)) << "case " << c.line;
  }
}

TEST(SplitWords, WordsAfterTheSeventeenthAreDropped) {
  std::string line;
  std::vector<std::string> want;
  for (int n = 1; n <= 20; ++n) {
    line += "w" + std::to_string(n) + " ";
    if (n <= kWordCount) want.push_back("w" + std::to_string(n));
  }
  EXPECT_EQ(want, Split(line));
  // Exactly 17 words and a trailing blank: the blank would be word 18.
  line.clear();
  for (int n = 1; n <= kWordCount; ++n) line += "w" + std::to_string(n) + " ";
  EXPECT_EQ(want, Split(line));
}

}  // namespace

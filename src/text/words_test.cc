#include "text/words.h"

#include <gtest/gtest.h>

#include <random>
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

// The splitting rules one character at a time: a word is the character
// where it starts and the non-blanks after it; the blanks after a word are
// skipped up to the line's last character.
std::vector<std::string> SplitByTheRules(const std::string& line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < line.size() && blank(line[pos])) ++pos;
  while (pos < line.size()) {
    const std::size_t start = pos++;
    while (pos < line.size() && !blank(line[pos])) ++pos;
    words.push_back(line.substr(start, std::min<std::size_t>(pos - start, 25)));
    while (pos + 1 < line.size() && blank(line[pos])) ++pos;
  }
  if (words.size() > kWordCount) words.resize(kWordCount);
  return Words(words);
}

// Words are looked for several characters at a time; random lines of
// blanks, letters and other bytes (a zero byte, 0xFF, characters next to a
// blank's code) of every length up to two screens split as the rules say.
TEST(SplitWords, AgreesWithTheRulesOnRandomLines) {
  const char alphabet[] = {' ', '\t', 'a', 'Z', '0', '\0', '\xFF', '\x1F',
                           '!', '\x08', '\x0A', '\xA0'};
  std::mt19937 random(2026);
  for (int round = 0; round < 20000; ++round) {
    std::string line(random() % 160, ' ');
    const int blank_share = static_cast<int>(random() % 4);
    for (char& c : line) {
      c = random() % 4 < static_cast<unsigned>(blank_share)
              ? alphabet[random() % 2]
              : alphabet[random() % sizeof alphabet];
    }
    ASSERT_EQ(SplitByTheRules(line), Split(line)) << "round " << round;
  }
}

}  // namespace

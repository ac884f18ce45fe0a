#include "text/words.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> AllWords(const WordList& words) {
  std::vector<std::string> all;
  for (int n = 1; n <= kWordCount; ++n) all.emplace_back(words[n]);
  return all;
}

// A list filled by a line of 17 long words before, whose entries must all
// be replaced or cleared.
WordList Used() {
  static const std::string full = [] {
    std::string line;
    for (int n = 0; n < kWordCount; ++n) line += std::string(30, 'a' + n) + ' ';
    return line;
  }();
  WordList words;
  SplitWords(full, words);
  return words;
}

// The words of a line split into a fresh list; into a used list they must be
// the same.
std::vector<std::string> Split(const std::string& line) {
  // A copy without a byte to spare, so that a sanitizer sees any read past
  // the line's end.
  const std::vector<char> exact(line.begin(), line.end());
  WordList fresh;
  SplitWords(std::string_view(exact.data(), exact.size()), fresh);
  WordList used = Used();
  SplitWords(line, used);
  EXPECT_EQ(AllWords(fresh), AllWords(used)) << "line " << line;
  return AllWords(fresh);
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
      {word30.substr(0, 25) + " " + word30.substr(0, 26),
       {word30.substr(0, 25), word30.substr(0, 25)}},
      // A byte with the high bit set is no blank, even where its low seven
      // bits are a blank's; nor is a byte one above a blank's code, or zero.
      {"a\xA0"
       "b\x89"
       "c d",
       {"a\xA0"
        "b\x89"
        "c",
        "d"}},
      {"a !b\t\x08"
       "c \x01 !!",
       {"a", "!b",
        "\x08"
        "c",
        "\x01", "!!"}},
      {std::string("a\0b \0", 5),
       {std::string("a\0b", 3), std::string(1, '\0')}},
      // Lines longer than any the report holds.
      {std::string(300, 'x'), {std::string(25, 'x')}},
      {std::string(300, ' ') + "x", {"x"}},
      {"x" + std::string(300, ' '), {"x", " "}},
      {"x" + std::string(300, '\t') + "y", {"x", "y"}},
      {std::string(299, 'x') + " y", {std::string(25, 'x'), "y"}},
      // The last blank of a line that ends 64 characters in.
      {std::string(63, 'x') + " ", {std::string(25, 'x'), " "}},
      {std::string(64, 'x') + "\t", {std::string(25, 'x'), "\t"}},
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

// 20 words of one length, with one blank or with a run of blanks between
// them, so that the 17th word ends somewhere in the first 64 characters, at
// a group's edge or in a later group.
TEST(SplitWords, SeventeenOfTwentyWordsOfEveryLength) {
  for (const std::string gap : {" ", " \t "}) {
    for (std::size_t length = 1; length <= 30; ++length) {
      std::string line;
      std::vector<std::string> want;
      for (int n = 0; n < 20; ++n) {
        const std::string word(length, static_cast<char>('a' + n));
        line += word + gap;
        if (n < kWordCount) want.push_back(word.substr(0, kMaxWordLength));
      }
      EXPECT_EQ(want, Split(line)) << "length " << length;
    }
  }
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
  const char alphabet[] = {' ',    '\t',   'a', 'Z',    '0',    '\0',
                           '\xFF', '\x1F', '!', '\x08', '\x0A', '\xA0'};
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

// A blank at each place of a line of letters, and a letter at each place
// of a line of blanks, for every length up to past two groups of 64: the
// words start and end on each side of every edge of eight and of 64.
TEST(SplitWords, AgreesWithTheRulesOnOneOddCharacterAnywhere) {
  for (std::size_t length = 1; length <= 140; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (const auto& [fill, odd] :
           {std::pair{'x', ' '}, std::pair{'x', '\t'}, std::pair{' ', 'x'},
            std::pair{'\t', '\xA0'}}) {
        std::string line(length, fill);
        line[at] = odd;
        ASSERT_EQ(SplitByTheRules(line), Split(line))
            << "length " << length << ", at " << at << ", odd " << int{odd};
      }
    }
  }
}

// Lines of words from one to 30 characters with runs of blanks between,
// up to past 400 characters, split one after another into the same list:
// every entry the line before filled must be replaced or cleared.
TEST(SplitWords, AgreesWithTheRulesOnLongLinesIntoOneList) {
  const char letters[] = {'a', 'Z',    '0',    '\0',   '\xFF',
                          '!', '\x08', '\xA0', '\x89', '\x1F'};
  std::mt19937 random(7);
  WordList words;
  for (int round = 0; round < 20000; ++round) {
    const std::size_t length = random() % 420;
    const std::size_t longest = 1 + random() % 30;
    const std::size_t widest = 1 + random() % 4;
    std::string line;
    if (random() % 2 == 0) line.append(random() % widest, ' ');
    while (line.size() < length) {
      line.append(1 + random() % longest, letters[random() % sizeof letters]);
      for (std::size_t n = 1 + random() % widest; n > 0; --n) {
        line += random() % 3 == 0 ? '\t' : ' ';
      }
    }
    if (random() % 2 == 0) line.resize(length);
    SplitWords(line, words);
    ASSERT_EQ(SplitByTheRules(line), AllWords(words)) << "round " << round;
  }
}

}  // namespace

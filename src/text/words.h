#ifndef KT2QUOR_TEXT_WORDS_H_
#define KT2QUOR_TEXT_WORDS_H_

#include <array>
#include <string>
#include <string_view>

inline constexpr int kWordCount = 17;
inline constexpr std::size_t kMaxWordLength = 25;

// The words of one line, numbered 1 to 17 as the report's columns are; the
// entries after the line's last word are empty. The words are views into
// the line, which must outlive them (input lines live as long as the input
// report). Only SplitWords fills a list.
class WordList {
 public:
  std::string_view operator[](int n) const {
    return n <= count_ ? words_[n - 1] : std::string_view();
  }

 private:
  friend void SplitWords(std::string_view line, WordList& words);

  // Only the first count_ entries hold words; the rest are left as they are.
  std::array<std::string_view, kWordCount> words_;
  int count_ = 0;
};

// Splits at spaces and tabs; each word is cut to 25 characters. A line that
// ends in blanks yields one more word, its last blank: "ab " -> "ab", " ".
// A line of blanks only gives 17 empty words, as does an empty line; words
// after the 17th are dropped.
void SplitWords(std::string_view line, WordList& words);

#endif  // KT2QUOR_TEXT_WORDS_H_

#ifndef KT2QUOR_TEXT_WORDS_H_
#define KT2QUOR_TEXT_WORDS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kWordCount = 17;
inline constexpr std::size_t kMaxWordLength = 25;
// Every text of the converter (lines read, lines written) holds at most this.
inline constexpr std::size_t kMaxTextLength = 255;

// The words of one line, numbered 1 to 17 as the report's columns are; the
// entries after the line's last word are empty. The words are views into
// the line, which must outlive them (input lines live as long as the input
// report). Only SplitWords fills a list.
class WordList {
 public:
  std::string_view operator[](int n) const { return words_[n - 1]; }

 private:
  friend void SplitWords(std::string_view line, WordList& words);
  friend class PackedWords;

  std::array<std::string_view, kWordCount> words_;
  // The entries from this index on are empty, so the next split need not
  // clear them again.
  int filled_ = 0;
};

// Splits at spaces and tabs; each word is cut to 25 characters. A line that
// ends in blanks yields one more word, its last blank: "ab " -> "ab", " ".
// A line of blanks only gives 17 empty words, as does an empty line; words
// after the 17th are dropped.
void SplitWords(std::string_view line, WordList& words);

// The words of a line kept small, to be had again without splitting the
// line anew: the place and the length of each word in its line, which
// holds at most 255 characters (every line of the input report does).
class PackedWords {
 public:
  bool IsPacked() const { return count_ != kNotPacked; }
  // Keeps `words`, as SplitWords gave them for `line`; keeps nothing for a
  // longer line.
  void Pack(std::string_view line, const WordList& words);
  // The words kept, as views into `line`, the line they were split from.
  void Unpack(std::string_view line, WordList& words) const;

 private:
  static constexpr std::uint8_t kNotPacked = 0xFF;
  std::uint8_t count_ = kNotPacked;
  std::array<std::uint8_t, kWordCount> start_{};
  std::array<std::uint8_t, kWordCount> length_{};
};

#endif  // KT2QUOR_TEXT_WORDS_H_

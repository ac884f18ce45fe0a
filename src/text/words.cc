#include "text/words.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void SplitWords(std::string_view line, WordList& words) {
  for (int n = 1; n <= kWordCount; ++n) words[n] = {};
  const std::size_t end = line.size();
  std::size_t pos = 0;
  while (pos < end && IsBlank(line[pos])) ++pos;
  int count = 0;
  while (pos < end) {
    // A word is the current character, whatever it is, and the non-blanks
    // after it.
    const std::size_t start = pos++;
    while (pos < end && !IsBlank(line[pos])) ++pos;
    const std::string_view word = line.substr(start, pos - start);
    // Blanks are skipped up to, not past, the line's last character, so
    // trailing blanks leave one more word: the last blank.
    while (pos + 1 < end && IsBlank(line[pos])) ++pos;
    if (count < kWordCount) {
      words[++count] = word.substr(0, kMaxWordLength);
    }
  }
}

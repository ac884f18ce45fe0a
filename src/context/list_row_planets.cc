#include "context/list_row_planets.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/fail.h"
#include "context/map_incorrect.h"
#include "text/numbers.h"
#include "text/stop_detail.h"

namespace {

// Fail(kUnknownPosition) for the row `words` on input line `line` of
// `input`, the report of turn `turn`.
[[noreturn]] void FailUnknownPosition(const PlanetStore& store,
                                      InputReport& input, std::int16_t turn,
                                      const WordList& words, std::size_t line) {
  Fail(kUnknownPosition, {},
       DetailAt(MapIncorrectText(words[1], words[2], words[3],
                                 MapFactsOf(store, input, turn)),
                line));
}

}  // namespace

void ListRowPlanets::Grow(std::size_t line) {
  // Rows come in line order: the room at least doubles, so that most rows
  // find it made.
  numbers_.resize(std::max(line + 1, numbers_.size() * 2), kNotLookedUp);
}

int ListRowPlanets::Find(const PlanetStore& store, InputReport& input,
                         std::int16_t turn, const WordList& words,
                         std::size_t line) {
  if (line < numbers_.size() && numbers_[line] != kNotLookedUp) {
    // Rows are read again in the same order: the records of the next rows
    // are fetched from memory while this one is written.
    constexpr std::size_t kAhead = 2;
    if (line + kAhead < numbers_.size() && numbers_[line + kAhead] >= 0) {
      store.Records().Prefetch(numbers_[line + kAhead]);
    }
    return numbers_[line];
  }
  const std::optional<int> number = FindPlanetNumberByPosition(
      store, StrToReal(words[2]), StrToReal(words[3]), words[1]);
  if (!number) FailUnknownPosition(store, input, turn, words, line);
  Keep(line, *number);
  return *number;
}

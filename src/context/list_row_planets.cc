#include "context/list_row_planets.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/fail.h"
#include "text/numbers.h"
#include "text/stop_detail.h"

namespace {

// Fail(kUnknownPosition) for the row `words` on input line `line`: the
// store is of another game, or of an earlier one of the same name.
[[noreturn]] void FailUnknownPosition(const PlanetStore& store,
                                      const WordList& words, std::size_t line) {
  const std::string store_name = ShownName(store.Name());
  Fail(kUnknownPosition, {},
       DetailAt("planet " + std::string(words[1]) + " at " +
                    std::string(words[2]) + "," + std::string(words[3]) +
                    " is not in the planet store " + store_name +
                    ", which belongs to another game or an earlier one; "
                    "convert in a clean folder, or move " +
                    store_name + " away",
                line));
}

}  // namespace

void ListRowPlanets::Grow(std::size_t line) {
  // Rows come in line order: the room at least doubles, so that most rows
  // find it made.
  numbers_.resize(std::max(line + 1, numbers_.size() * 2), kNotLookedUp);
}

int ListRowPlanets::Find(const PlanetStore& store, const WordList& words,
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
  if (!number) FailUnknownPosition(store, words, line);
  Keep(line, *number);
  return *number;
}

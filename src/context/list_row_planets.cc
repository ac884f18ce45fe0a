#include "context/list_row_planets.h"

#include "text/numbers.h"

void ListRowPlanets::Keep(std::size_t line, int number) {
  if (line >= numbers_.size()) numbers_.resize(line + 1, kNotLookedUp);
  // A store holds fewer than 31000 records: every number fits.
  numbers_[line] = static_cast<std::int16_t>(number);
}

int ListRowPlanets::Find(const PlanetStore& store, const WordList& words,
                         std::size_t line) {
  if (const std::optional<int> kept = Kept(line)) {
    // Rows are read again in the same order: the records of the next rows
    // are fetched from memory while this one is written.
    constexpr std::size_t kAhead = 2;
    if (const std::optional<int> ahead = Kept(line + kAhead)) {
      store.records.Prefetch(*ahead);
    }
    return *kept;
  }
  const int number = FindPlanetNumberByPosition(store, StrToReal(words[2]),
                                                StrToReal(words[3]), words[1]);
  Keep(line, number);
  return number;
}

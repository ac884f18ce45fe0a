#ifndef KT2QUOR_CONTEXT_LIST_ROW_PLANETS_H_
#define KT2QUOR_CONTEXT_LIST_ROW_PLANETS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/large_block.h"
#include "planets/planet_store.h"
#include "text/input_report.h"
#include "text/words.h"

// The planet of each planet list row, by the row's line number in the
// input report. Coordinates never change once the store is open, so a row
// always finds the same record, and each row is looked up once, for
// speed. The map check fills it as it goes through the lists, or the build
// from a turn-0 report, which knows where it put each row's planet. The
// planets section reads the same rows again and takes their records from
// it.
class ListRowPlanets {
 public:
  // Room for the rows of a report of `line_count` lines, made at once; a
  // row on a line beyond makes more.
  explicit ListRowPlanets(std::size_t line_count = 0)
      : numbers_(line_count, kNotLookedUp) {}

  // The number of the planet of the list row on input line `line`
  // (counting from 0), whose words are `words`: the record at its
  // coordinates (words 2 and 3), word 1 naming the record to try first.
  // Fail(kUnknownPosition), naming the row, when no record is there; what
  // the player can do is told from the store, and from `input`, the report
  // of turn `turn` (MapIncorrectText).
  int Find(const PlanetStore& store, InputReport& input, std::int16_t turn,
           const WordList& words, std::size_t line);

  // Keeps `number` as what Find gives for the row on input line `line`,
  // for a caller that knows it already.
  void Keep(std::size_t line, int number) {
    if (line >= numbers_.size()) Grow(line);
    // A store holds fewer than 31000 records: every number fits.
    numbers_[line] = static_cast<std::int16_t>(number);
  }

 private:
  friend class ListRowPlanetsPeer;  // tests see what is kept

  static constexpr std::int16_t kNotLookedUp = -1;

  // Makes room for line `line`.
  void Grow(std::size_t line);

  // By line number; kNotLookedUp where no row has been looked up.
  LargeVector<std::int16_t> numbers_;
};

#endif  // KT2QUOR_CONTEXT_LIST_ROW_PLANETS_H_

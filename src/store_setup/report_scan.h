#ifndef KT2QUOR_STORE_SETUP_REPORT_SCAN_H_
#define KT2QUOR_STORE_SETUP_REPORT_SCAN_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "context/table_rows.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/words.h"

// The map is the space plus a margin of 5 on each side, in 16 bits.
inline std::int16_t MapSizeFor(std::int16_t space_size) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(2 * space_size + 10));
}

// A planet list is a title line whose word 2 is "Planets" (word 1 names
// the owner: "Unidentified", "Uninhabited" or a race), any lines, a
// column-header line squashing to "NXY...", then one row per line up to the
// first empty line. A title on the report's last line starts no list.
// The planets section takes a title by its last word instead, as any line
// ending in "Planets" (sections/planets.cc): the two agree on every
// "RACE Planets" title, and each keeps the rule its pass has always had,
// so that the store counts and numbers odd title lines as before.

// One row of a planet list, as the scans below hand it over.
struct PlanetListRow {
  std::string_view owner_word;  // word 1 of the list's title
  std::size_t line;             // the row's line number, counting from 0
  std::string_view text;        // the row as read
};

// Goes through the planet lists of the report from where the input stands
// to its end and calls on_row(row) for every row.
template <typename OnRow>
void ScanPlanetListRows(InputReport& input, OnRow&& on_row) {
  WordList title;
  for (;;) {
    bool is_title = false;
    do {
      SplitWords(input.ReadLine(), title);
      is_title = title[2] == "Planets";
    } while (!is_title && !input.AtEnd());
    if (input.AtEnd()) return;
    const std::string_view owner_word = title[1];
    bool column_header = false;
    do {
      column_header = SquashedStartsWith(input.ReadLine(), "NXY");
    } while (!column_header && !input.AtEnd());
    if (!column_header) return;
    ForEachRow(input, [&](std::string_view text) {
      on_row(PlanetListRow{owner_word, input.LastLineNumber(), text});
    });
  }
}

// The same with each row's words: on_row(row, words).
template <typename OnRow>
void ScanPlanetLists(InputReport& input, OnRow&& on_row) {
  WordList words;
  ScanPlanetListRows(input, [&](const PlanetListRow& row) {
    SplitWords(row.text, words);
    on_row(row, words);
  });
}

#endif  // KT2QUOR_STORE_SETUP_REPORT_SCAN_H_

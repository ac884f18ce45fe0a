#ifndef KT2QUOR_SECTIONS_PLANET_LISTS_H_
#define KT2QUOR_SECTIONS_PLANET_LISTS_H_

#include <cstddef>
#include <string_view>

#include "context/table_rows.h"
#include "text/input_report.h"
#include "text/words.h"

struct ReportContext;

// The QUOR column header of the owned, unidentified and remembered lists.
inline constexpr char kPlanetsColumnHeader[] =
    "  #  X   Y     N\t\t     S\t P   I   R  P   $  M  C  L";

/// The rows of a planet list, from where the input stands (just after its
/// column header) to the empty line that ends them: on_row(words, line) for
/// each, with the row's first `most` words and its line number (counting
/// from 0), the key of ListRowPlanets.
template <typename OnRow>
void ForEachListRow(InputReport& input, int most, OnRow&& on_row) {
  WordList words;
  ForEachRow(input, [&](std::string_view row) {
    SplitWords(row, words, most);
    on_row(words, input.LastLineNumber());
  });
}

// The planet lists of the planets section. Each list writer is called with
// the input standing just after the list's column-header line and returns
// after the empty line that ends the list. Every row looks its planet up by
// its coordinates (Fail with kUnknownPosition when the store has none there), and every row
// written advances the console percentage. An empty line right after the
// column header is a list without rows: only the list's frame is written.

// planets.cc: a race's planets; stores the reported S, P, I, R and the turn.
void WriteOwnedList(ReportContext& ctx, std::string_view race);

// other_planets.cc:
// Uninhabited planets; stored S and R grow to the reported ones, and the
// turn is stored.
void WriteUninhabitedList(ReportContext& ctx, const WordList& title);
// The rows of planets the store knows as unidentified (every row with the
// N flag), from the stored values; the store is not written.
void WriteUnidentifiedList(ReportContext& ctx);
// The owned planets the store remembers from earlier turns, one list each.
void WriteRememberedPlanets(ReportContext& ctx);

#endif  // KT2QUOR_SECTIONS_PLANET_LISTS_H_

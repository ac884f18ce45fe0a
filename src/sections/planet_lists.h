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

// The rows of a planet list, from where the input stands (just after its
// column header) to the empty line that ends them: on_row(words, line) for
// each, with the row's words and its line number, the key of
// ListRowPlanets. An empty line right after the column header is a list
// without rows.
template <typename OnRow>
void ForEachListRow(InputReport& input, OnRow&& on_row) {
  WordList words;
  ForEachRow(input, [&](std::string_view row) {
    SplitWords(row, words);
    on_row(words, input.LastLineNumber());
  });
}

// The list writers of the planets section. Each starts with the input just
// after the list's column header and ends after the empty line that ends
// the list. A row's planet is the one at its coordinates (Fail with
// kUnknownPosition when the store has none there); each row written
// advances the percentage. A list without rows gets its frame only.

// A race's list (planets.cc). Stores the reported S, P, I, R and the turn.
void WriteOwnedList(ReportContext& ctx, std::string_view race);

// The uninhabited planets (other_planets.cc). The stored S and R grow to
// the reported ones, and the turn is stored.
void WriteUninhabitedList(ReportContext& ctx, const WordList& title);

// The rows of planets that the store knows as unidentified, every row with
// the N flag (other_planets.cc). They show the stored values; the store is
// not written.
void WriteUnidentifiedList(ReportContext& ctx);

// The owned planets that the store remembers from earlier turns, a list
// each (other_planets.cc). The input is not read.
void WriteRememberedPlanets(ReportContext& ctx);

#endif  // KT2QUOR_SECTIONS_PLANET_LISTS_H_

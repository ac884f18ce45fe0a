#ifndef KT2QUOR_STORE_SETUP_REPORT_SCAN_H_
#define KT2QUOR_STORE_SETUP_REPORT_SCAN_H_

#include <cstdint>
#include <string>

#include "context/report_context.h"
#include "context/table_rows.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/words.h"

// The map is the space plus a margin of 5 on each side, in 16 bits.
inline std::int16_t MapSizeFor(std::int16_t space_size) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(2 * space_size + 10));
}

// Goes through the planet lists of the report from where the input stands
// to its end and calls on_row(owner_word) for every row, with the line in
// ctx.CurrentLine.
//
// A list is a title line whose word 2 is "Planets" (word 1 names the owner:
// "Unidentified", "Uninhabited" or a race), any lines, a column-header line
// squashing to "NXY...", then one row per line up to the first empty line.
// A title on the report's last line starts no list.
template <typename OnRow>
void ScanPlanetListRows(ReportContext& ctx, OnRow&& on_row) {
  InputReport& input = ctx.InputReport;
  for (;;) {
    bool title = false;
    do {
      ctx.CurrentLine = input.ReadLine();
      // Only a line that holds "Planets" can have it as its word 2.
      if (ctx.CurrentLine.find("Planets") != std::string_view::npos) {
        SplitWords(ctx.CurrentLine, ctx.Words);
        title = ctx.Words[2] == "Planets";
      }
    } while (!title && !input.AtEnd());
    if (input.AtEnd()) return;
    const std::string_view owner_word = ctx.Words[1];
    bool column_header = false;
    do {
      ctx.CurrentLine = input.ReadLine();
      column_header = SquashedStartsWith(ctx.CurrentLine, "NXY");
    } while (!column_header && !input.AtEnd());
    if (!column_header) return;
    ForEachRow(ctx, [&] { on_row(owner_word); });
  }
}

// The same with each row's words: on_row(owner_word, words), the words
// also in ctx.Words; only the first `most` when fewer are read.
template <typename OnRow>
void ScanPlanetLists(ReportContext& ctx, OnRow&& on_row,
                     int most = kWordCount) {
  ScanPlanetListRows(ctx, [&](std::string_view owner_word) {
    SplitWords(ctx.CurrentLine, ctx.Words, most);
    on_row(owner_word, ctx.Words);
  });
}

#endif  // KT2QUOR_STORE_SETUP_REPORT_SCAN_H_

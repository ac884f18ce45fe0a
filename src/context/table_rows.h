#ifndef KT2QUOR_CONTEXT_TABLE_ROWS_H_
#define KT2QUOR_CONTEXT_TABLE_ROWS_H_

#include <string_view>

#include "text/input_report.h"

// The rows of a table, read from where the input stands (just after its
// column-header line), each handed to on_row(line). Rows end at the first
// empty line, which is read but is no row; a line of blanks is a row, and
// reading past the end of the input gives the empty line that ends them.

// An empty line right after the column header: a table without rows.
template <typename OnRow>
void ForEachRow(InputReport& input, OnRow&& on_row) {
  for (std::string_view line = input.ReadLine(); !line.empty();
       line = input.ReadLine()) {
    on_row(line);
  }
}

// The first line after the column header is a row even when it is empty.
template <typename OnRow>
void ForEachRowFromFirstLine(InputReport& input, OnRow&& on_row) {
  std::string_view line = input.ReadLine();
  do {
    on_row(line);
    line = input.ReadLine();
  } while (!line.empty());
}

#endif  // KT2QUOR_CONTEXT_TABLE_ROWS_H_

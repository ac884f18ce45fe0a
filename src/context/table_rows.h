#ifndef KT2QUOR_CONTEXT_TABLE_ROWS_H_
#define KT2QUOR_CONTEXT_TABLE_ROWS_H_

#include "context/report_context.h"

// The rows of a table, read from where the input stands (just after its
// column-header line): each row is read into ctx.CurrentLine and handed to
// on_row(). Rows end at the first empty line, which is read but is no row;
// a line of blanks is a row, and reading past the end of the input gives
// the empty line that ends them.

// An empty line right after the column header: a table without rows.
template <typename OnRow>
void ForEachRow(ReportContext& ctx, OnRow&& on_row) {
  for (ctx.CurrentLine = ctx.InputReport.ReadLine(); !ctx.CurrentLine.empty();
       ctx.CurrentLine = ctx.InputReport.ReadLine()) {
    on_row();
  }
}

// The first line after the column header is a row even when it is empty.
template <typename OnRow>
void ForEachRowFromFirstLine(ReportContext& ctx, OnRow&& on_row) {
  ctx.CurrentLine = ctx.InputReport.ReadLine();
  do {
    on_row();
    ctx.CurrentLine = ctx.InputReport.ReadLine();
  } while (!ctx.CurrentLine.empty());
}

#endif  // KT2QUOR_CONTEXT_TABLE_ROWS_H_

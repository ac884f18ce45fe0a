#ifndef KT2QUOR_SECTIONS_COPIED_ROWS_H_
#define KT2QUOR_SECTIONS_COPIED_ROWS_H_

struct ReportContext;

// Copies the rows after a column header as read, one spinner step each, up
// to and including the empty line that ends them. A line of blanks is a
// row; reading past the end of the input gives the closing empty line.
void CopyRowsThroughEmptyLine(ReportContext& ctx);

#endif  // KT2QUOR_SECTIONS_COPIED_ROWS_H_

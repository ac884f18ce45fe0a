#ifndef KT2QUOR_CONTEXT_OUTPUT_REPORT_H_
#define KT2QUOR_CONTEXT_OUTPUT_REPORT_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "text/float48.h"

// The converted report, written line by line. Every line is one text, cut
// at 255 characters, ending in CR LF. A failed write ends the run with
// FailIo naming the report.
//
// Lines are gathered and written in large blocks, for speed.
class OutputReport {
 public:
  OutputReport() = default;
  OutputReport(const OutputReport&) = delete;
  OutputReport& operator=(const OutputReport&) = delete;
  ~OutputReport();

  // Creates the file, replacing one of that name.
  void Create(const std::string& name);

  // Appends pieces to the line being written, in order: texts (a string or
  // a character), whole numbers in decimal without padding, and reals in
  // the report's number form (RealToStr with width 1 and 2 decimals).
  // EndLine finishes the line.
  template <typename... Pieces>
  void Append(const Pieces&... pieces) {
    (AppendPiece(pieces), ...);
  }
  void EndLine();

  // One line of pieces, as Append takes them:
  //   WriteLine(7, "  ", "Home", ' ', Float48{2.5}) -> "7  Home 2.50"
  template <typename... Pieces>
  void WriteLine(const Pieces&... pieces) {
    Append(pieces...);
    EndLine();
  }
  void WriteEmptyLine() { EndLine(); }
  // A table's head: its title line, an empty line, its column-header line.
  void WriteTableHead(std::string_view title, std::string_view column_header) {
    WriteLine(title);
    WriteEmptyLine();
    WriteLine(column_header);
  }

  // Pushes every line finished so far to the file on the way out of a run
  // that stopped; a failure is not reported over the stop's own.
  void FlushQuietly();
  // Writes the finished lines and closes the file.
  void Close();

 private:
  void AppendPiece(std::string_view text) { buffer_.append(text); }
  void AppendPiece(char c) { buffer_.push_back(c); }
  void AppendPiece(std::int32_t number);
  void AppendPiece(Float48 real);
  // Writes the finished lines to the file; a failure ends the run unless
  // `quiet`.
  void WriteOut(bool quiet);

  std::FILE* file_ = nullptr;
  std::string name_;
  std::string buffer_;
  std::size_t line_start_ = 0;  // where the line being made begins
};

#endif  // KT2QUOR_CONTEXT_OUTPUT_REPORT_H_

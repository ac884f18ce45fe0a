#ifndef KT2QUOR_CONTEXT_OUTPUT_REPORT_H_
#define KT2QUOR_CONTEXT_OUTPUT_REPORT_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/platform.h"
#include "text/float48.h"

// The converted report, written line by line. Every line is one text, cut
// at 255 characters, ending in CR LF. A failed write ends the run with
// FailIo naming the report as the player named it, never the file that is
// written.
//
// The report is written to a new file beside the output (kReplacing), which
// takes the output's name only at PutInPlace, replacing the earlier file of
// that name in one step: a run that stops before leaves that file as it
// was. Where the output's folder or the earlier file does not allow that,
// the report is written in place (kInPlace), and a run that stops leaves it
// as far as it got.
//
// Lines are gathered and written in large blocks, for speed.
class OutputReport {
 public:
  enum class Placing { kReplacing, kInPlace };

  OutputReport() = default;
  OutputReport(const OutputReport&) = delete;
  OutputReport& operator=(const OutputReport&) = delete;
  // As Stop.
  ~OutputReport();

  // Makes the file written to: for kReplacing a new file beside
  // `file_name`, the file that the output's name `name` leads to; for
  // kInPlace `file_name` itself (a plain file, never through a link), cut
  // to nothing. Every error names `name`.
  void Create(const std::string& name, const std::string& file_name,
              Placing placing);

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

  // Writes the finished lines, so that the file is whole before it takes
  // the output's name. It is not synced, as the report never was: a killed
  // run leaves the system every byte written, and a sync here made a run
  // about a tenth slower.
  void Finish();
  // After Finish: the file takes the output's name, replacing the file of
  // that name (kReplacing), or is closed (kInPlace).
  void PutInPlace();
  // For a run that stopped: a replacement goes, with its file, so that the
  // file of the output's name stays as it was; written in place, every line
  // finished so far goes to the file. A failure is not reported over the
  // stop's own.
  void Stop() noexcept;

 private:
  void AppendPiece(std::string_view text) { buffer_.append(text); }
  void AppendPiece(char c) { buffer_.push_back(c); }
  void AppendPiece(std::int32_t number);
  void AppendPiece(Float48 real);
  // Writes the finished lines to the file; a failure ends the run unless
  // `quiet`.
  void WriteOut(bool quiet);

  // The file written: replacement_.file for kReplacing.
  std::FILE* file_ = nullptr;
  ReplacementFile replacement_;
  Placing placing_ = Placing::kReplacing;
  std::string name_;       // the output as given
  std::string file_name_;  // the file it leads to, replaced or written
  std::string buffer_;
  std::size_t line_start_ = 0;  // where the line being made begins
};

#endif  // KT2QUOR_CONTEXT_OUTPUT_REPORT_H_

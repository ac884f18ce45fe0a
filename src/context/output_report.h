#ifndef KT2QUOR_CONTEXT_OUTPUT_REPORT_H_
#define KT2QUOR_CONTEXT_OUTPUT_REPORT_H_

#include <cstdio>
#include <string>
#include <string_view>

// The converted report, written line by line. Every line is one text (cut at
// 255 characters) ending in CR LF. A failed write ends the run with FailIo.
class OutputReport {
 public:
  OutputReport() = default;
  OutputReport(const OutputReport&) = delete;
  OutputReport& operator=(const OutputReport&) = delete;
  ~OutputReport();

  // Creates the file, replacing one of that name.
  void Create(const std::string& name);
  void WriteLine(std::string_view line);
  void WriteEmptyLine() { WriteLine(""); }
  // A table's head: its title line, an empty line, its column-header line.
  void WriteTableHead(std::string_view title, std::string_view column_header) {
    WriteLine(title);
    WriteEmptyLine();
    WriteLine(column_header);
  }
  // Pushes what was written to the file; quiet about errors when `quiet`
  // (used on the way out of a failed run).
  void Flush(bool quiet = false);
  void Close();

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
};

#endif  // KT2QUOR_CONTEXT_OUTPUT_REPORT_H_

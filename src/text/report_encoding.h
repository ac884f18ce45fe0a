#ifndef KT2QUOR_TEXT_REPORT_ENCODING_H_
#define KT2QUOR_TEXT_REPORT_ENCODING_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fail.h"
#include "text/input_report.h"

// What a report's bytes look like, for a stop that did not find a line it
// looked for: a report saved in another form than plain 8-bit text finds
// none of its titles.
enum class ReportEncoding {
  kPlainText,
  // Two bytes a character: a byte order mark FF FE or FE FF at the start,
  // or a zero in every other byte of its first line.
  kUtf16,
  // A mail saved as it travelled: long lines broken with "=" at their ends
  // (the 80 "-" of a frame line as "---...=" and "-----"), "=" written as
  // "=3D" and trailing blanks as "=20", or the mail's own header lines.
  kQuotedPrintable,
};

// Reads the report from its first line and leaves it rewound there.
ReportEncoding GuessReportEncoding(InputReport& input);

// What the player can do with a report of that encoding, as a sentence
// to follow a detail; "" for plain text.
std::string_view EncodingAdvice(ReportEncoding encoding);

// A line number as InputReport counts it (from 0), or kNoLine; a stop's
// detail names the line counting from 1, and 0 for none.
inline constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
std::int32_t StopLine(std::size_t line);

// What to do about a plain report that lacks a line the converter needs.
inline constexpr std::string_view kWholeReportAdvice =
    "the report may be cut or edited: convert it whole, as the game sent it";

// A stop's detail at the report's line `line` (from 0; kNoLine: none), for
// a stop where a line that the report should hold was not found: `text`,
// then the advice for the report's encoding, or `plain_advice` when it is
// plain text. Leaves the input rewound.
StopDetail SearchStopDetail(InputReport& input, std::string text,
                            std::size_t line = kNoLine,
                            std::string_view plain_advice = kWholeReportAdvice);

#endif  // KT2QUOR_TEXT_REPORT_ENCODING_H_

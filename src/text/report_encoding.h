#ifndef KT2QUOR_TEXT_REPORT_ENCODING_H_
#define KT2QUOR_TEXT_REPORT_ENCODING_H_

#include <string_view>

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

// The bytes of a report of `encoding` as the 8-bit text they stand for, so
// that its lines can be searched: UTF-16 one byte a character (its byte
// order from its mark, else from where its zeros stand; a character above
// 255 as "?"), quoted-printable mail with its broken lines joined ("=" at a
// line's end) and "=XX" as the byte XX. Plain text as it is.
//   "O\0r\0v\0" (kUtf16) -> "Orv",  "Orv=\r\nane =3D" -> "Orvane ="
std::string TextOfEncoding(std::string_view bytes, ReportEncoding encoding);

// What the player can do with a report of that encoding, as a sentence
// to follow a detail; "" for plain text.
std::string_view EncodingAdvice(ReportEncoding encoding);

#endif  // KT2QUOR_TEXT_REPORT_ENCODING_H_

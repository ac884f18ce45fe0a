#include "text/report_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "report_testing.h"
#include "text/stop_detail.h"

namespace {

using E = ReportEncoding;

std::string Utf16Le(const std::string& text) {
  std::string out;
  for (const char c : text) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

std::string Utf16Be(const std::string& text) {
  std::string out;
  for (const char c : text) {
    out.push_back('\0');
    out.push_back(c);
  }
  return out;
}

const std::string kHeader = "Orvane KT g turn 1 Report for Mutants\r\n";
const std::string kFrame(80, '-');

TEST(ReportEncoding, TellsWhatAReportLooksLike) {
  struct Case {
    std::string name;
    std::string bytes;
    E want;
  };
  const Case cases[] = {
      {"empty", "", E::kPlainText},
      {"a plain report", kHeader + "\r\n" + kFrame + "\r\nx = 3\r\n",
       E::kPlainText},
      {"a binary file", std::string("\0\x01\xff\xfe\r\nOrvane", 11),
       E::kPlainText},
      {"zeros only", std::string(300, '\0'), E::kPlainText},
      {"one line ending in =", "a =\r\nb\r\n", E::kPlainText},
      {"UTF-16LE with its mark", "\xFF\xFE" + Utf16Le(kHeader), E::kUtf16},
      {"UTF-16BE with its mark", "\xFE\xFF" + Utf16Be(kHeader), E::kUtf16},
      {"UTF-16LE without a mark", Utf16Le(kHeader), E::kUtf16},
      {"UTF-16BE without a mark", Utf16Be(kHeader), E::kUtf16},
      {"UTF-16 after an empty line", Utf16Le("\r\n" + kHeader), E::kUtf16},
      {"a frame line broken by a mail",
       kHeader + std::string(75, '-') + "=\r\n-----\r\n", E::kQuotedPrintable},
      {"soft line breaks and escapes",
       kHeader + "Status of Players=20\r\nlong line=\r\nx=3D1\r\n",
       E::kQuotedPrintable},
      {"the mail's header line",
       "Content-Transfer-Encoding: Quoted-Printable\r\n" + kHeader,
       E::kQuotedPrintable},
  };
  for (const Case& c : cases) {
    InputReport input = ReportOf(c.bytes);
    input.ReadLine();
    EXPECT_EQ(c.want, GuessReportEncoding(input)) << c.name;
    // The input is left rewound.
    EXPECT_EQ(ReportOf(c.bytes).ReadLine(), input.ReadLine()) << c.name;
  }
}

TEST(ReportEncoding, AdvisesOnlyForReportsThatAreNoPlainText) {
  InputReport plain = ReportOf(kHeader);
  const StopDetail at_line = SearchStopDetail(plain, "missing", 4, "do this");
  EXPECT_EQ("missing; do this", at_line.text);
  EXPECT_EQ(5, at_line.line);  // counted from 1
  EXPECT_EQ("", at_line.file);
  EXPECT_EQ(0, SearchStopDetail(plain, "missing").line);
  EXPECT_EQ("missing", SearchStopDetail(plain, "missing", kNoLine, "").text);

  for (const E encoding : {E::kUtf16, E::kQuotedPrintable}) {
    const std::string bytes = encoding == E::kUtf16
                                  ? "\xFF\xFE" + Utf16Le(kHeader)
                                  : std::string(75, '-') + "=\r\n-----\r\n";
    InputReport input = ReportOf(bytes);
    EXPECT_EQ("missing; " + std::string(EncodingAdvice(encoding)),
              SearchStopDetail(input, "missing", kNoLine, "do this").text);
  }
  EXPECT_EQ("", EncodingAdvice(E::kPlainText));
}

}  // namespace

/*
 * Checks how a report's form is told from its bytes, turned back into 8-bit text and matched with
 * advice. Samples are built in memory from one header line, encoded by the two UTF-16 helpers or
 * written out as quoted-printable mail, so each form is compared with the same plain text. The
 * last test goes through SearchStopDetail, where the guess decides which advice ends the message.
 */
#include "text/report_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "report_testing.h"
#include "text/stop_detail.h"

namespace {

using E = ReportEncoding;

// Puts the zero high byte after each character, so "Or" becomes 4F 00 72 00. No byte order mark is
// added: cases that want one prepend it.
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
  // The near misses matter as much as the hits: FF FE counts as a mark only at the very start,
  // zeros alone do not make UTF-16, and a single line ending in "=" does not make a mail. The
  // binary case gives its length, 11, because its literal starts with a zero byte.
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
    // Moves the input off its start, so the guess must go back to the first line by itself.
    input.ReadLine();
    EXPECT_EQ(c.want, GuessReportEncoding(input)) << c.name;
    // The input is left rewound.
    EXPECT_EQ(ReportOf(c.bytes).ReadLine(), input.ReadLine()) << c.name;
  }
}

TEST(ReportEncoding, GivesTheTextAReportInAnotherFormStandsFor) {
  struct Case {
    std::string name;
    std::string bytes;
    E encoding;
    std::string want;
  };
  const std::string text = kHeader + "x = 3\r\n";
  // The case above 255 holds the unit 16 04, low byte first, which is 0x0416 and becomes "?". Its
  // length of 6 keeps the zero bytes, and its literal is split so that "b" is not read as another
  // hex digit of \x04.
  const Case cases[] = {
      {"plain text as it is", "a=3D\r\n", E::kPlainText, "a=3D\r\n"},
      {"UTF-16LE with its mark", "\xFF\xFE" + Utf16Le(text), E::kUtf16, text},
      {"UTF-16BE with its mark", "\xFE\xFF" + Utf16Be(text), E::kUtf16, text},
      {"UTF-16LE without a mark", Utf16Le(text), E::kUtf16, text},
      {"UTF-16BE without a mark", Utf16Be(text), E::kUtf16, text},
      {"UTF-16BE after an empty line", Utf16Be("\r\n" + text), E::kUtf16,
       "\r\n" + text},
      {"a character above 255",
       std::string("a\0\x16\x04"
                   "b\0",
                   6),
       E::kUtf16, "a?b"},
      {"an odd last byte", Utf16Le("ab") + "c", E::kUtf16, "ab"},
      {"broken lines joined", "Orv=\r\nane Re=\nport=\r", E::kQuotedPrintable,
       "Orvane Report"},
      {"escapes", "x=3D1=20=09=e9", E::kQuotedPrintable, "x=1 \t\xE9"},
      {"an equals sign that escapes nothing", "a = b=Z=", E::kQuotedPrintable,
       "a = b=Z="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, TextOfEncoding(c.bytes, c.encoding)) << c.name;
  }
}

TEST(ReportEncoding, AdvisesOnlyForReportsThatAreNoPlainText) {
  InputReport plain = ReportOf(kHeader);
  const StopDetail at_line = SearchStopDetail(plain, "missing", 4, "do this");
  EXPECT_EQ("missing; do this", at_line.text);
  EXPECT_EQ(5, at_line.line);  // counted from 1
  EXPECT_EQ("", at_line.file);
  EXPECT_EQ(0, SearchStopDetail(plain, "missing").line);
  // With empty advice the text stays as it is, without a dangling "; ".
  EXPECT_EQ("missing", SearchStopDetail(plain, "missing", kNoLine, "").text);

  for (const E encoding : {E::kUtf16, E::kQuotedPrintable}) {
    const std::string bytes = encoding == E::kUtf16
                                  ? "\xFF\xFE" + Utf16Le(kHeader)
                                  : std::string(75, '-') + "=\r\n-----\r\n";
    InputReport input = ReportOf(bytes);
    // "do this" must not appear: the encoding's own advice takes the place of the plain one.
    EXPECT_EQ("missing; " + std::string(EncodingAdvice(encoding)),
              SearchStopDetail(input, "missing", kNoLine, "do this").text);
  }
  EXPECT_EQ("", EncodingAdvice(E::kPlainText));
}

}  // namespace

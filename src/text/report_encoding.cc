#include "text/report_encoding.h"

#include <algorithm>
#include <cctype>

#include "text/integers.h"

namespace {

// A UTF-16 report shows in its first lines; these many are looked at, and
// the first bytes of the first that is long enough.
constexpr int kFirstLines = 8;
constexpr std::size_t kFirstBytes = 16;
constexpr std::size_t kShortestSample = 4;
// Lines broken with "=" or holding "=3D", "=20" or "=09": this many make
// a mail. One alone may be a player's message.
constexpr int kMailMarks = 3;

bool StartsWithUtf16Mark(std::string_view line) {
  return line.starts_with("\xFF\xFE") || line.starts_with("\xFE\xFF");
}

// A zero in every other one of the first bytes, not every byte a zero.
bool HasZeroInEveryOtherByte(std::string_view line) {
  line = line.substr(0, kFirstBytes);
  bool even_zero = true;
  bool odd_zero = true;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\0') (i % 2 == 0 ? even_zero : odd_zero) = false;
  }
  return even_zero != odd_zero;
}

bool LooksUtf16(InputReport& input) {
  const std::string_view first = input.ReadLine();
  if (StartsWithUtf16Mark(first)) return true;
  std::string_view line = first;
  for (int n = 1; line.size() < kShortestSample && n < kFirstLines; ++n) {
    if (input.AtEnd()) return false;
    line = input.ReadLine();
  }
  return line.size() >= kShortestSample && HasZeroInEveryOtherByte(line);
}

bool IsDashes(std::string_view line) {
  return !line.empty() &&
         std::all_of(line.begin(), line.end(), [](char c) { return c == '-'; });
}

// The start of a frame line that a mail broke: "---...=".
bool IsBrokenFrameStart(std::string_view line) {
  return line.size() >= kShortestSample && line.ends_with('=') &&
         IsDashes(line.substr(0, line.size() - 1));
}

bool IsMailEncodingHeader(std::string_view line) {
  constexpr std::string_view kHeader =
      "content-transfer-encoding: quoted-printable";
  if (line.size() < kHeader.size()) return false;
  return std::equal(kHeader.begin(), kHeader.end(), line.begin(),
                    [](char a, char b) {
                      return a == std::tolower(static_cast<unsigned char>(b));
                    });
}

bool IsMailMark(std::string_view line) {
  return line.ends_with('=') || line.find("=3D") != line.npos ||
         line.find("=20") != line.npos || line.find("=09") != line.npos;
}

bool LooksQuotedPrintable(InputReport& input) {
  int marks = 0;
  bool broken_frame = false;
  while (!input.AtEnd()) {
    const std::string_view line = input.ReadLine();
    if (broken_frame && IsDashes(line)) return true;
    broken_frame = IsBrokenFrameStart(line);
    if (IsMailEncodingHeader(line)) return true;
    if (IsMailMark(line) && ++marks == kMailMarks) return true;
  }
  return false;
}

// True when more of the first bytes that are zeros stand at even places
// than at odd ones: the high byte comes first.
bool LooksBigEndian(std::string_view bytes) {
  bytes = bytes.substr(0, kFirstBytes);
  int even_zeros = 0;
  int odd_zeros = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') ++(i % 2 == 0 ? even_zeros : odd_zeros);
  }
  return even_zeros > odd_zeros;
}

// The low byte of each character: UTF-16 from its mark, or as its zeros
// show.
std::string TextOfUtf16(std::string_view bytes) {
  bool big_endian = bytes.starts_with("\xFE\xFF");
  if (StartsWithUtf16Mark(bytes)) {
    bytes.remove_prefix(2);
  } else {
    big_endian = LooksBigEndian(bytes);
  }
  std::string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char high = big_endian ? bytes[i] : bytes[i + 1];
    const char low = big_endian ? bytes[i + 1] : bytes[i];
    text.push_back(high == '\0' ? low : '?');
  }
  return text;
}

// The mail's text: "=" and a line end go, "=XX" is the byte XX, and any
// other "=" stays.
std::string TextOfQuotedPrintable(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::string_view rest = bytes.substr(i);
    if (rest[0] != '=') {
      text.push_back(rest[0]);
    } else if (rest.starts_with("=\r\n")) {
      i += 2;
    } else if (rest.starts_with("=\n") || rest.starts_with("=\r")) {
      i += 1;
    } else if (rest.size() >= 3 && HexDigitValue(rest[1]) >= 0 &&
               HexDigitValue(rest[2]) >= 0) {
      text.push_back(static_cast<char>(HexDigitValue(rest[1]) * 16 +
                                       HexDigitValue(rest[2])));
      i += 2;
    } else {
      text.push_back('=');
    }
  }
  return text;
}

}  // namespace

std::string TextOfEncoding(std::string_view bytes, ReportEncoding encoding) {
  switch (encoding) {
    case ReportEncoding::kPlainText:
      break;
    case ReportEncoding::kUtf16:
      return TextOfUtf16(bytes);
    case ReportEncoding::kQuotedPrintable:
      return TextOfQuotedPrintable(bytes);
  }
  return std::string(bytes);
}

ReportEncoding GuessReportEncoding(InputReport& input) {
  input.Rewind();
  ReportEncoding encoding = ReportEncoding::kPlainText;
  if (input.LineCount() > 0) {
    if (LooksUtf16(input)) {
      encoding = ReportEncoding::kUtf16;
    } else {
      input.Rewind();
      if (LooksQuotedPrintable(input)) {
        encoding = ReportEncoding::kQuotedPrintable;
      }
    }
  }
  input.Rewind();
  return encoding;
}

std::string_view EncodingAdvice(ReportEncoding encoding) {
  switch (encoding) {
    case ReportEncoding::kPlainText:
      break;
    case ReportEncoding::kUtf16:
      return "this report is UTF-16 text: save it as plain text (ANSI or "
             "UTF-8) and convert that";
    case ReportEncoding::kQuotedPrintable:
      return "this report is a mail saved as it was sent (quoted-printable, "
             "lines broken with \"=\"): save the mail's text, not the raw "
             "message, and convert that";
  }
  return {};
}

/*
 * Builds the details of stops: text, a line number turned from counting from 0 to counting from 1,
 * and advice chosen by the report's encoding.
 */
#include "text/stop_detail.h"

#include <utility>

#include "base/fail.h"
#include "text/report_encoding.h"

std::int32_t StopLine(std::size_t line) {
  return line == kNoLine ? 0 : static_cast<std::int32_t>(line + 1);
}

StopDetail DetailAt(std::string text, std::size_t line) {
  return StopDetail{std::move(text), StopLine(line), {}};
}

StopDetail SearchStopDetail(InputReport& input, std::string text,
                            std::size_t line, std::string_view plain_advice) {
  std::string_view advice = EncodingAdvice(GuessReportEncoding(input));
  // Advice is empty only for plain text, so the caller's advice never displaces that for an
  // encoding.
  if (advice.empty()) advice = plain_advice;
  if (!advice.empty()) {
    text += "; ";
    text += advice;
  }
  return DetailAt(std::move(text), line);
}

std::string QuotedLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == line.npos) return "\"\"";
  // A non-blank exists here, so this search succeeds too: "  Your Routes " gives 2 and 12, hence
  // 11 characters.
  const std::size_t last = line.find_last_not_of(" \t");
  // The report's own bytes: a control character in them is shown, never
  // sent to the console as a command.
  return "\"" + ShownName(line.substr(first, last + 1 - first)) + "\"";
}

#ifndef KT2QUOR_TEXT_STOP_DETAIL_H_
#define KT2QUOR_TEXT_STOP_DETAIL_H_

// How a stop's second line is made for the report being converted. The
// record itself, StopDetail, is in base/fail.h, since RunStop carries it;
// here are the makers that name the report's lines and give the advice
// that fits the report. The detail of a failed search stands beside that
// search (FindHeaderLine's, the column headers', FindPlayersTable's).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fail.h"
#include "text/input_report.h"

// A line number as InputReport counts it (from 0), or kNoLine; a stop's
// detail names the line counting from 1, and 0 for none.
inline constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
std::int32_t StopLine(std::size_t line);

// The detail `text` at the report's line `line` (from 0; kNoLine: none):
//   DetailAt("no planet named \"Vega\"", 11) -> "kt2quor: t.rep:12: no ..."
StopDetail DetailAt(std::string text, std::size_t line = kNoLine);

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

// A line of the report as a detail shows it: without the blanks around
// it, in quotes, each control character in it shown as ShownName shows
// it ("  Your Routes " -> "\"Your Routes\"", "a<ESC>b" -> "\"a\\x1bb\"").
std::string QuotedLine(std::string_view line);

#endif  // KT2QUOR_TEXT_STOP_DETAIL_H_

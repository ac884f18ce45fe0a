#ifndef KT2QUOR_TEXT_LINE_SEARCH_H_
#define KT2QUOR_TEXT_LINE_SEARCH_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/fail.h"
#include "text/input_report.h"
#include "text/words.h"

// The KT text map's top and bottom edge: exactly 80 "-". The QUOR map frame
// repeats it.
inline constexpr std::string_view kFrameLine =
    "----------------------------------------"
    "----------------------------------------";
static_assert(kFrameLine.size() == 80);

// The text without the characters of codes 0 to 32, the space among them:
// "Status of Players" -> "StatusofPlayers", "\tA\bB" -> "AB".
std::string StripControls(std::string_view text);

// The squashed form of a line is the line without its spaces and tabs;
// titles and column headers are known by its start.

// True when the line's squashed form starts with the key, without building
// it: "  N  X Y" starts with "NXY".
bool SquashedStartsWith(std::string_view line, std::string_view key);

// The four searches for title and column-header lines. Each reads forward
// and compares each line with the key. Found: `found` gets the line as read
// (blanks kept) and the input stands after it. Not found: the input has been
// read to its end and is rewound to its first line. An empty key matches the
// first line read.

// Compares the line's first characters (from column 1 on) with the key;
// from where the input stands, so a search from the top rewinds first.
bool FindLineAt(InputReport& input, std::string_view key,
                std::string_view& found);

// Compares the line's last characters with the key; from where the input
// stands, as the titles repeated per race are looked for one after another.
bool FindLineEnding(InputReport& input, std::string_view key,
                    std::string_view& found);

// Compares the start of the line's squashed form; always from the first line.
bool FindSquashedLine(InputReport& input, std::string_view key,
                      std::string_view& found);

// As FindSquashedLine, from where the input stands.
bool NextSquashedLine(InputReport& input, std::string_view key,
                      std::string_view& found);

// The detail of a column header searched for after its title, and not
// found: `table`'s column header, written as the KT report writes it
// (`header`, such as "N X Y ..."), does not follow its title `title` (as
// read) on the report's line `title_line` (from 0). Leaves the input
// rewound.
StopDetail NoColumnHeaderDetail(InputReport& input, std::string_view title,
                                std::size_t title_line, std::string_view table,
                                std::string_view header);

// Ends the run with `code` and that detail.
[[noreturn]] void FailNoColumnHeader(const FailCode& code, InputReport& input,
                                     std::string_view title,
                                     std::size_t title_line,
                                     std::string_view table,
                                     std::string_view header);

// True for the first line of a report this converter wrote: its words 2 to
// 5 are "Report for Orvane QUOR" ("\tMutants Report for Orvane QUOR ...").
bool IsConvertedReportLine(std::string_view line);

// The report's header line: the first line, from where the input stands,
// whose word 1 is "Orvane" and whose word 6 is "Report". `words` gets that
// line's words (word 3 the game, 5 the turn, 8 the race). False when the
// input ends without one; the input then stands at its end.
bool FindHeaderLine(InputReport& input, WordList& words);

// The detail of a report without a header line: what the file is, where
// it tells (empty, a planet store as `planet_store` says, a converted
// report), else what that line holds. Leaves the input rewound.
StopDetail NoHeaderLineDetail(InputReport& input, bool planet_store);

#endif  // KT2QUOR_TEXT_LINE_SEARCH_H_

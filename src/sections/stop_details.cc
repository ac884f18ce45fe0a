/*
 * Words the messages for a report or planet name that cannot be used. Two functions end the run
 * themselves through Fail; the other two return a StopDetail for the caller to pass to Fail. A
 * missing column header gets its wording from NoColumnHeaderText on both paths, so the messages
 * stay alike.
 */
#include "sections/stop_details.h"

#include <string>

#include "text/line_search.h"
#include "text/report_encoding.h"

namespace {

// The line without the blanks around it, in quotes.
std::string Quoted(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  // A blank line has no first character to cut from: substr at npos would throw.
  if (first == line.npos) return "\"\"";
  const std::size_t last = line.find_last_not_of(" \t");
  return "\"" + std::string(line.substr(first, last + 1 - first)) + "\"";
}

std::string NoColumnHeaderText(std::string_view title, std::string_view table,
                               std::string_view header) {
  return "the title " + Quoted(title) + " is not followed by " +
         std::string(table) + "'s column header " + Quoted(header);
}

}  // namespace

void FailNoColumnHeader(const FailCode& code, InputReport& input,
                        std::string_view title, std::size_t title_line,
                        std::string_view table, std::string_view header) {
  Fail(code, {},
       SearchStopDetail(input, NoColumnHeaderText(title, table, header),
                        title_line));
}

int PlanetNumberNamed(const PlanetStore& store, std::string_view name,
                      std::size_t line) {
  const std::optional<int> number = FindPlanetNumberByName(store, name);
  // Fail does not return, so the number is present when it is dereferenced below.
  if (!number) {
    Fail(kUnknownName, {},
         StopDetail{"no planet named " + Quoted(name) +
                        " is in the planet store " + store.Name() +
                        ", which takes the names of the planet lists of this "
                        "report and of the earlier ones converted beside it",
                    StopLine(line),
                    {}});
  }
  return *number;
}

StopDetail NoHeaderLineDetail(InputReport& input) {
  return SearchStopDetail(
      input,
      "no line has \"Orvane\" as its word 1 and \"Report\" as its word 6, as "
      "the first line of a KT turn report (\"Orvane KT GAME turn 5 Report "
      "for RACE\") has",
      kNoLine, "convert a turn report of the KT edition, as the game sent it");
}

// Meant for use after the table search has failed: it looks only for the title, and takes a title
// found to mean that the column header is missing.
StopDetail NoPlayersTableDetail(InputReport& input) {
  input.Rewind();
  std::string_view title;
  if (!NextSquashedLine(input, "StatusofPlayers", title)) {
    return SearchStopDetail(
        input, "no title \"Status of Players\" (the players table)");
  }
  // Taken right after the search, while the title is still the last line read.
  const std::size_t title_line = input.LastLineNumber();
  return SearchStopDetail(
      input,
      NoColumnHeaderText(title, "the players table", "N D W S C P I # R"),
      title_line);
}

/*
 * Finds report lines by their start, their ending or their start with blanks skipped, and words
 * the details for a missing column header or report header. The finders share the report's one
 * read position, and a hit leaves it just after the found line. Only FindSquashedLine rewinds
 * first, so what the others find depends on the calls before them.
 */
#include "text/line_search.h"

#include "text/stop_detail.h"

namespace {

// A miss rewinds, so the next search begins at the first line. The line is read before AtEnd is
// asked, so a search begun at the end still tests one empty line, which an empty key matches. The
// view in found points into the report's buffer and is valid only as long as the report.
template <typename Matches>
bool Search(InputReport& input, bool rewind_first, std::string_view& found,
            Matches matches) {
  found = {};
  if (rewind_first) input.Rewind();
  do {
    const std::string_view line = input.ReadLine();
    if (matches(line)) {
      found = line;
      return true;
    }
  } while (!input.AtEnd());
  input.Rewind();
  return false;
}

}  // namespace

std::string StripControls(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Without the cast, bytes from 128 up would be negative where char is signed and would be
    // dropped with the controls.
    if (static_cast<unsigned char>(c) > 32) out.push_back(c);
  }
  return out;
}

bool SquashedStartsWith(std::string_view line, std::string_view key) {
  std::size_t matched = 0;
  for (const char c : line) {
    // Stopping here keeps key[matched] in range. Blanks are skipped in the line only, so a key
    // must hold no space or tab: " A B C" matches "AB" but not "A B".
    if (matched == key.size()) break;
    if (c == ' ' || c == '\t') continue;
    if (c != key[matched]) return false;
    ++matched;
  }
  return matched == key.size();
}

bool FindLineAt(InputReport& input, std::string_view key,
                std::string_view& found) {
  return Search(input, false, found,
                [&](std::string_view line) { return line.starts_with(key); });
}

bool FindLineEnding(InputReport& input, std::string_view key,
                    std::string_view& found) {
  return Search(input, false, found,
                [&](std::string_view line) { return line.ends_with(key); });
}

bool FindSquashedLine(InputReport& input, std::string_view key,
                      std::string_view& found) {
  return Search(input, true, found, [&](std::string_view line) {
    return SquashedStartsWith(line, key);
  });
}

// Repeated calls walk through the matches. A caller must stop at the first false, since the miss
// has rewound and another call would start again from the top.
bool NextSquashedLine(InputReport& input, std::string_view key,
                      std::string_view& found) {
  return Search(input, false, found, [&](std::string_view line) {
    return SquashedStartsWith(line, key);
  });
}

StopDetail NoColumnHeaderDetail(InputReport& input, std::string_view title,
                                std::size_t title_line, std::string_view table,
                                std::string_view header) {
  return SearchStopDetail(input,
                          "the title " + QuotedLine(title) +
                              " is not followed by " + std::string(table) +
                              "'s column header " + QuotedLine(header),
                          title_line);
}

void FailNoColumnHeader(const FailCode& code, InputReport& input,
                        std::string_view title, std::size_t title_line,
                        std::string_view table, std::string_view header) {
  Fail(code, {}, NoColumnHeaderDetail(input, title, title_line, table, header));
}

bool IsConvertedReportLine(std::string_view line) {
  WordList words;
  SplitWords(line, words);
  return words[2] == "Report" && words[3] == "for" && words[4] == "Orvane" &&
         words[5] == "QUOR";
}

// Unlike Search, a miss here leaves the read position at the end.
bool FindHeaderLine(InputReport& input, WordList& words) {
  do {
    SplitWords(input.ReadLine(), words);
    if (words[1] == "Orvane" && words[6] == "Report") return true;
  } while (!input.AtEnd());
  return false;
}

StopDetail NoHeaderLineDetail(InputReport& input, bool planet_store) {
  // What the file is, where its bytes tell, before any guess at the form of
  // a report: a store's bytes may look like anything.
  const std::string_view convert =
      "convert a turn report of the KT edition, as the game sent it";
  if (input.Bytes().empty()) {
    return DetailAt("the file is empty; " + std::string(convert));
  }
  if (planet_store) {
    return DetailAt(
        "this is a planet store, not a report; name the turn report to "
        "convert, and the store beside it is found by its game's name");
  }
  // Earlier reading may have left the position anywhere, and only the first line is tested.
  input.Rewind();
  const bool converted = IsConvertedReportLine(input.ReadLine());
  input.Rewind();
  if (converted) {
    return DetailAt(
        "this is a report converted already (its first line says \"Report "
        "for Orvane QUOR\"); convert the KT report it was made from");
  }
  return SearchStopDetail(
      input,
      "no line has \"Orvane\" as its word 1 and \"Report\" as its word 6, as "
      "the first line of a KT turn report (\"Orvane KT GAME turn 5 Report "
      "for RACE\") has",
      kNoLine, convert);
}

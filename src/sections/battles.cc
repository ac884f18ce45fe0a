#include <optional>
#include <string>
#include <string_view>

#include "context/report_context.h"
#include "planets/planet_store.h"
#include "sections/planet_named.h"
#include "sections/section_writers.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/words.h"

// A KT battle is a "Battle at NAME" line followed by the group tables of the
// races that took part: a title whose word 2 is "Groups", a column header
// whose word 4 is "W", and rows that start with their number of ships. The
// QUOR battle keeps those lines, marks each row "In_Battle" and closes with
// a one-line protocol of who fired on whom.

namespace {

// The protocol's names. They are kept across the battles of a report, so a
// battle where nobody fired or lost ships repeats the names of an earlier
// one.
struct BattleProtocol {
  std::string GroupRace;
  std::string FiringRace;
  std::string FiringType;
  std::string TargetRace;
  std::string TargetType;
};

// What a battle's line says comes after it.
enum class AfterLine { kNextLine, kNextBattle, kEndOfBattles };

bool HasNoWords(const WordList& words) { return words[1].empty(); }

// The QUOR heading of the battle whose "Battle at NAME" line is `line`,
// with the number of the planet NAME. Fail(kUnknownName) when the store
// has no planet of that name.
void WriteBattleHeading(ReportContext& ctx, std::string_view line) {
  WordList words;
  SplitWords(line, words);
  const std::string_view planet = words[3];
  // The heading is the line read last.
  const int number = PlanetNumberNamed(ctx.PlanetStore, planet,
                                       ctx.InputReport.LastLineNumber());
  ctx.OutputReport.WriteLine("\t\tBattle at (#", number, ") ", planet);
}

// Notes a group row in the protocol. A row whose W is above 0 and which
// has ships left (word 9) fired; a row that did not fire and has fewer
// ships left than it started with was hit.
void NoteGroupRow(const WordList& words, BattleProtocol& protocol) {
  const std::int32_t ships = StrToLong(words[1]);
  const std::int32_t ships_left = StrToLong(words[9]);
  if (StrToReal(words[4]).value > 0 && ships_left > 0) {
    protocol.FiringRace = protocol.GroupRace;
    protocol.FiringType = words[2];
  } else if (ships_left < ships) {
    protocol.TargetRace = protocol.GroupRace;
    protocol.TargetType = words[2];
  }
}

// Converts one line of a battle, whose words are `words`. Every test that
// holds writes the line once more, so a group row whose word 4 is "W"
// comes out twice.
void ConvertBattleLine(ReportContext& ctx, std::string_view line,
                       const WordList& words, BattleProtocol& protocol) {
  if (HasNoWords(words)) ctx.OutputReport.WriteEmptyLine();
  if (words[2] == "Groups") {
    protocol.GroupRace =
        words[1] == "Your" ? std::string_view(ctx.RaceName) : words[1];
    ctx.OutputReport.WriteLine(line);
  }
  if (words[4] == "W") ctx.OutputReport.WriteLine(line);
  if (StrToLong(words[1]) > 0) {
    ctx.OutputReport.WriteLine(line, " In_Battle");
    ctx.Progress.ShowSpinner();
    NoteGroupRow(words, protocol);
  }
}

// A line with word 2 "at" opens the next battle; a line of one or two
// words that is neither a table title nor empty ends the battles.
AfterLine HowToGoOn(const WordList& words) {
  if (words[2] == "at") return AfterLine::kNextBattle;
  if (!words[3].empty() || words[2] == "Groups" || HasNoWords(words)) {
    return AfterLine::kNextLine;
  }
  return AfterLine::kEndOfBattles;
}

// Reads and converts the lines of one battle. Returns the heading line of
// the next battle; none when the battles end, as they do at the end of the
// input.
std::optional<std::string_view> ConvertBattleBody(ReportContext& ctx,
                                                  BattleProtocol& protocol) {
  WordList words;
  while (!ctx.InputReport.AtEnd()) {
    const std::string_view line = ctx.InputReport.ReadLine();
    SplitWords(line, words);
    ConvertBattleLine(ctx, line, words, protocol);
    switch (HowToGoOn(words)) {
      case AfterLine::kNextLine:
        break;
      case AfterLine::kNextBattle:
        return line;
      case AfterLine::kEndOfBattles:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

void WriteBattleProtocol(ReportContext& ctx, const BattleProtocol& protocol) {
  ctx.OutputReport.WriteLine("\t\tBattle Protocol");
  ctx.OutputReport.WriteEmptyLine();
  ctx.OutputReport.WriteLine(protocol.FiringRace + " " + protocol.FiringType +
                             " fires on " + protocol.TargetRace + " " +
                             protocol.TargetType + " : Destroyed");
  ctx.OutputReport.WriteEmptyLine();
}

}  // namespace

void WriteBattles(ReportContext& ctx) {
  std::string_view first;
  if (FindSquashedLine(ctx.InputReport, "Battleat", first)) {
    ctx.Progress.ResumeSpinner("Battles");
    BattleProtocol protocol;
    std::optional<std::string_view> heading = first;
    while (heading) {
      WriteBattleHeading(ctx, *heading);
      heading = ConvertBattleBody(ctx, protocol);
      WriteBattleProtocol(ctx, protocol);
    }
    ctx.Progress.EndSpinner();
  }
  // The bombings are searched from the top, their spinner counting anew.
  ctx.Progress.ResetSpinCount();
  ctx.InputReport.Rewind();
}

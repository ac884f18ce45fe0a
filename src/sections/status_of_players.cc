#include <optional>
#include <string>
#include <string_view>

#include "base/fail.h"
#include "context/report_context.h"
#include "sections/players_table.h"
#include "sections/section_writers.h"
#include "text/float48.h"
#include "text/numbers.h"
#include "text/words.h"

// The KT players table has the columns N D W S C P I # R. The QUOR table adds
// V, a race's votes: its P divided by 1000. Above it stand the reporting
// race's own vote and the total of all votes. The rows are read by count:
// the driver's pre-scan made PlayerCount the rows plus one.

namespace {

constexpr int kNameWord = 1;
constexpr int kPWord = 6;
constexpr int kRWord = 9;

// The players table's column header, searched from the top; the input
// then stands at the first row. Fail(kNoPlayersTableInSection) without it.
std::string_view FindTable(InputReport& input) {
  const std::optional<std::string_view> header = FindPlayersTable(input);
  if (!header) Fail(kNoPlayersTableInSection, {}, NoPlayersTableDetail(input));
  return *header;
}

// A race's votes: its P divided by 1000, not yet rounded.
long double VotesOf(const WordList& words) {
  return static_cast<long double>(StrToReal(words[kPWord]).value) / 1000.0L;
}

struct VoteCount {
  Float48 total;  // rounded after each row added
  Float48 own;    // 0 when no row names the reporting race
};

// The votes of the table's rows, read from the first row on by count.
// When several rows name the reporting race, the last one counts.
VoteCount CountVotes(ReportContext& ctx) {
  VoteCount count;
  WordList words;
  for (int row = 1; row < ctx.PlayerCount; ++row) {
    SplitWords(ctx.InputReport.ReadLine(), words);
    const long double votes = VotesOf(words);
    count.total = ToFloat48(count.total.value + votes);
    if (words[kNameWord] == ctx.RaceName) count.own = ToFloat48(votes);
  }
  return count;
}

// The reporting race's vote, then the table's title with the total.
void WriteVoteLines(ReportContext& ctx, const VoteCount& count) {
  ctx.OutputReport.WriteTableHead("\t\tYour vote:", "R   V");
  ctx.OutputReport.WriteLine(ctx.RaceName, ' ', count.own);
  ctx.OutputReport.WriteEmptyLine();
  ctx.OutputReport.WriteLine("\t\tStatus of Players (total ", count.total,
                             " votes)");
  ctx.OutputReport.WriteEmptyLine();
}

// A row's words joined again, then V; the reporting race's R is " -".
void WritePlayerRow(OutputReport& out, const WordList& w,
                    std::string_view race) {
  const std::string_view r = w[kNameWord] == race ? " -" : w[kRWord];
  out.WriteLine(w[1], '\t', w[2], ' ', w[3], ' ', w[4], ' ', w[5], ' ', w[6],
                ' ', w[7], ' ', w[8], ' ', r, ' ', ToFloat48(VotesOf(w)));
}

}  // namespace

void WriteStatusOfPlayers(ReportContext& ctx) {
  ctx.Console.WriteLine("Status of Players... done.");
  FindTable(ctx.InputReport);
  WriteVoteLines(ctx, CountVotes(ctx));
  ctx.OutputReport.WriteLine(FindTable(ctx.InputReport), " V");
  WordList words;
  for (int row = 1; row < ctx.PlayerCount; ++row) {
    SplitWords(ctx.InputReport.ReadLine(), words);
    WritePlayerRow(ctx.OutputReport, words, ctx.RaceName);
  }
  ctx.OutputReport.WriteLine("Unidentyfied  0 0 0 0 0 0 0 War 0");
  ctx.OutputReport.WriteEmptyLine();
}

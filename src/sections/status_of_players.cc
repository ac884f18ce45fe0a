#include <string>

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

void FindTable(ReportContext& ctx) {
  if (!FindPlayersTable(ctx)) Fail(kNoPlayersTableInSection);
}

long double VotesOf(const WordList& words) {
  return static_cast<long double>(StrToReal(words[kPWord]).value) / 1000.0L;
}

struct VoteCount {
  Float48 total;
  Float48 own;
};

VoteCount CountVotes(ReportContext& ctx) {
  VoteCount count;
  for (int row = 1; row < ctx.PlayerCount; ++row) {
    SplitWords(ctx.InputReport.ReadLine(), ctx.Words);
    const long double votes = VotesOf(ctx.Words);
    count.total = ToFloat48(count.total.value + votes);
    if (ctx.Words[kNameWord] == ctx.RaceName) count.own = ToFloat48(votes);
  }
  return count;
}

void WriteVoteLines(ReportContext& ctx, const VoteCount& count) {
  ctx.OutputReport.WriteTableHead("\t\tYour vote:", "R   V");
  ctx.OutputReport.WriteLine(ctx.RaceName, ' ', count.own);
  ctx.OutputReport.WriteEmptyLine();
  ctx.OutputReport.WriteLine("\t\tStatus of Players (total ", count.total,
                             " votes)");
  ctx.OutputReport.WriteEmptyLine();
}

// The row's words joined again, the own race's R shown as "-", then V.
void WritePlayerRow(ReportContext& ctx) {
  const WordList& w = ctx.Words;
  const std::string_view r = w[kNameWord] == ctx.RaceName ? " -" : w[kRWord];
  ctx.OutputReport.WriteLine(w[1], '\t', w[2], ' ', w[3], ' ', w[4], ' ', w[5],
                             ' ', w[6], ' ', w[7], ' ', w[8], ' ', r, ' ',
                             ToFloat48(VotesOf(w)));
}

}  // namespace

void WriteStatusOfPlayers(ReportContext& ctx) {
  ctx.console.WriteLine("Status of Players... done.");
  FindTable(ctx);
  WriteVoteLines(ctx, CountVotes(ctx));
  FindTable(ctx);
  ctx.OutputReport.WriteLine(ctx.FoundLine, " V");
  for (int row = 1; row < ctx.PlayerCount; ++row) {
    SplitWords(ctx.InputReport.ReadLine(), ctx.Words);
    WritePlayerRow(ctx);
  }
  ctx.OutputReport.WriteLine("Unidentyfied  0 0 0 0 0 0 0 War 0");
  ctx.OutputReport.WriteEmptyLine();
}

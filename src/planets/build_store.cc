#include "planets/build_store.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "driver/fail.h"
#include "driver/progress.h"
#include "driver/report_context.h"
#include "planets/planet_store.h"
#include "planets/report_scan.h"
#include "text/line_search.h"
#include "text/numbers.h"

namespace {

// The KT map's top and bottom edge.
const std::string kFrameLine(80, '-');
constexpr int kEscape = 27;
// Longer answers are no 16-bit number; stop reading them there.
constexpr std::size_t kLongestNumberAnswer = 32;

// A planet list row as a record: N X Y S P I R P (production) ...
PlanetRecord RowRecord(const WordList& words, const std::string& owner_word,
                       std::uint16_t seen_on_turn) {
  PlanetRecord r;
  r.X = StrToReal(words[2]);
  r.Y = StrToReal(words[3]);
  r.Size = StrToReal(words[4]);
  r.Population = StrToReal(words[5]);
  r.Industry = StrToReal(words[6]);
  r.Resources = StrToReal(words[7]);
  r.SeenOnTurn = seen_on_turn;
  r.Production =
      words[8].empty() ? "0" : words[8].substr(0, kStringFieldLength);
  r.Owner = owner_word.substr(0, kStringFieldLength);
  r.Name = words[1].substr(0, kStringFieldLength);
  return r;
}

// The bottom corner line's word 2 holds the right X and the bottom Y, as in
// "200.00,200.00"; the space size is the part before the first "." or ","
// after its first character.
std::int16_t SpaceSizeFromCorner(const std::string& word) {
  return static_cast<std::int16_t>(
      StrToLong(word.substr(0, word.find_first_of(".,", 1))));
}

// A turn-0 report numbers its planets 1, 2, 3, ...: each goes to the record
// of its number. A number past the end first fills the gap with filler; a
// number below 1, or one no store can hold, goes after the last record. The
// header record is never replaced.
void PlaceRow(std::vector<PlanetRecord>& records, std::int32_t number,
              const PlanetRecord& planet, const PlanetRecord& filler) {
  if (number < 1 || number >= kMaxStoreRecords) {
    records.push_back(planet);
    return;
  }
  const auto n = static_cast<std::size_t>(number);
  if (n < records.size()) {
    records[n] = planet;
    return;
  }
  records.resize(n, filler);
  records.push_back(planet);
}

std::vector<PlanetRecord> BuildFromTurnZero(ReportContext& ctx) {
  ctx.PlanetCount = 0;
  if (!FindLineAt(ctx.InputReport, kFrameLine, 1, true, ctx.FoundLine) ||
      !FindLineAt(ctx.InputReport, kFrameLine, 1, false, ctx.FoundLine)) {
    Fail(100);
  }
  ctx.CurrentLine = ctx.InputReport.ReadLine();
  SplitWords(ctx.CurrentLine, ctx.Words);
  ctx.SpaceSize = SpaceSizeFromCorner(ctx.Words[2]);
  ctx.MapSize = MapSizeFor(ctx.SpaceSize);

  // Counting pass over the lists after the map: one filler per row.
  std::int32_t rows = 0;
  ScanPlanetLists(ctx, [&](const std::string&, const WordList&) {
    ++rows;
    ShowSpinner(ctx);
  });
  if (rows + 1 >= kMaxStoreRecords) FailIo(ctx.StoreName, EFBIG);
  ctx.InputReport.Rewind();
  ShowSpinner(ctx);

  const PlanetRecord filler = HeaderRecord(ToFloat48(ctx.SpaceSize));
  std::vector<PlanetRecord> records(static_cast<std::size_t>(rows) + 1, filler);
  rows = 0;
  ScanPlanetLists(ctx,
                  [&](const std::string& owner_word, const WordList& words) {
                    ++rows;
                    PlaceRow(records, StrToLong(words[1]),
                             RowRecord(words, owner_word, 0), filler);
                    ShowSpinner(ctx);
                  });
  ctx.PlanetCount = static_cast<std::int16_t>(rows);
  return records;
}

bool IsAnswerBlank(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int DigitValue(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  return d < base ? d : -1;
}

// An optional sign, then decimal digits or "$" and hex digits, within 16
// bits signed: "-3", "+200", "$C8".
bool ParseWholeNumber16(const std::string& text, std::int16_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i++] == '-';
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return false;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i], base);
    if (d < 0) return false;
    magnitude = magnitude * base + d;
    if (magnitude > 32768) return false;
  }
  const std::int64_t signed_value = negative ? -magnitude : magnitude;
  if (signed_value > 32767) return false;
  value = static_cast<std::int16_t>(signed_value);
  return true;
}

// The typed space size: blanks and line ends before it are skipped, the
// number ends at the next blank, line end or the end of the input.
std::int16_t ReadSpaceSize(ConsoleInput& input) {
  int c = input.ReadByte();
  while (IsAnswerBlank(c)) c = input.ReadByte();
  std::string answer;
  while (c >= 0 && !IsAnswerBlank(c)) {
    if (answer.size() >= kLongestNumberAnswer) FailInvalidNumber();
    answer.push_back(static_cast<char>(c));
    c = input.ReadByte();
  }
  std::int16_t size = 0;
  if (answer.empty() || !ParseWholeNumber16(answer, size)) FailInvalidNumber();
  return size;
}

// From a later report: the user may stop (Esc, or the end of the console
// input) and types the space size; planets are numbered in report order.
std::vector<PlanetRecord> BuildInteractively(ReportContext& ctx) {
  ctx.console.WriteLine("\b\b\b\b:");
  ctx.console.WriteLine(
      "It is recommended to use the 0-turn's report for this.");
  ctx.console.WriteLine("To stop and switch reports now press ESC");
  const int key = ctx.console_input.ReadKey();
  if (key == kEscape || key < 0) Fail(4);
  ctx.console.Write("Please specify orvane size: ");
  const std::int16_t size = ReadSpaceSize(ctx.console_input);
  ctx.console.Write("Getting 'em...  ");
  if (size == 0) Fail(4);

  ctx.SpaceSize = size;
  ctx.MapSize = MapSizeFor(size);
  std::vector<PlanetRecord> records{HeaderRecord(ToFloat48(size))};
  const auto seen_on_turn = static_cast<std::uint16_t>(ctx.Turn);
  std::int32_t rows = 0;
  ScanPlanetLists(
      ctx, [&](const std::string& owner_word, const WordList& words) {
        ++rows;
        if (records.size() >= kMaxStoreRecords) FailIo(ctx.StoreName, EFBIG);
        records.push_back(RowRecord(words, owner_word, seen_on_turn));
        ShowSpinner(ctx);
      });
  ctx.PlanetCount = static_cast<std::int16_t>(rows);
  return records;
}

}  // namespace

// The store is built in memory and put in place whole at the end, so a
// build that stops leaves no store behind and the next run builds again.
// Its temporary file is locked from the start, before the user is asked, so
// no other run can build the same store meanwhile.
bool BuildPlanetStore(ReportContext& ctx) {
  if (!StartPlanetStoreBuild(ctx.PlanetStore, ctx.StoreName)) return false;
  try {
    ctx.console.Write("Getting planet positions...  ");
    ctx.SpinCount = 0;
    const std::vector<PlanetRecord> records =
        ctx.Turn == 0 ? BuildFromTurnZero(ctx) : BuildInteractively(ctx);
    ctx.InputReport.Rewind();
    FinishPlanetStoreBuild(ctx.PlanetStore, records);
  } catch (...) {
    AbandonPlanetStoreBuild(ctx.PlanetStore);
    throw;
  }
  ctx.console.WriteLine("\b" + LongToStr(ctx.PlanetCount) + "planets.");
  return true;
}

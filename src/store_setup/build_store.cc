#include "store_setup/build_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "base/fail.h"
#include "base/keys.h"
#include "context/report_context.h"
#include "planets/planet_store.h"
#include "store_setup/report_scan.h"
#include "store_setup/space_size_answer.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/stop_detail.h"

namespace {

// A planet list row as a record: N X Y S P I R P (production) ...
PlanetRecord RowRecord(const WordList& words, std::string_view owner_word,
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

// The store being built, as its records' bytes. Like every store it holds
// fewer than kMaxStoreRecords records: one more ends the build with FailIo
// (EFBIG) naming the store, before it takes any memory.
class BuiltRecords {
 public:
  BuiltRecords(const PlanetRecord& header, const std::string& store_name)
      : store_name_(store_name) {
    Append(header);
  }

  std::size_t Count() const { return bytes_.size() / kPlanetRecordSize; }
  void Append(const PlanetRecord& record) {
    MakeRoom(1);
    bytes_.resize(bytes_.size() + kPlanetRecordSize);
    Put(Count() - 1, record);
  }
  void Put(std::size_t n, const PlanetRecord& record) {
    EncodePlanetRecord(record, reinterpret_cast<std::uint8_t*>(bytes_.data()) +
                                   n * kPlanetRecordSize);
  }
  // `count` more records, each a copy of `record`, encoded once.
  void AppendCopies(const PlanetRecord& record, std::size_t count) {
    MakeRoom(count);
    std::uint8_t bytes[kPlanetRecordSize];
    EncodePlanetRecord(record, bytes);
    bytes_.reserve(bytes_.size() + count * kPlanetRecordSize);
    for (std::size_t i = 0; i < count; ++i) {
      bytes_.insert(bytes_.end(), bytes, bytes + kPlanetRecordSize);
    }
  }
  LargeBytes Take() { return std::move(bytes_); }

 private:
  void MakeRoom(std::size_t more) const {
    if (more >= static_cast<std::size_t>(kMaxStoreRecords) - Count()) {
      FailIo(store_name_, EFBIG);
    }
  }

  const std::string& store_name_;
  LargeBytes bytes_;
};

// The bottom corner line's word 2 holds the right X and the bottom Y, as in
// "200.00,200.00"; the space size is the part before the first "." or ","
// after its first character.
std::int16_t SpaceSizeFromCorner(std::string_view word) {
  return static_cast<std::int16_t>(
      StrToLong(word.substr(0, word.find_first_of(".,", 1))));
}

// A turn-0 report numbers its planets 1, 2, 3, ...: each goes to the record
// of its number. A number past the end first fills the gap with filler; a
// number below 1, or one no store can hold, goes after the last record. The
// header record is never replaced.
void PlaceRow(BuiltRecords& records, std::int32_t number,
              const PlanetRecord& planet, const PlanetRecord& filler) {
  if (number < 1 || number >= kMaxStoreRecords) {
    records.Append(planet);
    return;
  }
  const auto n = static_cast<std::size_t>(number);
  if (n < records.Count()) {
    records.Put(n, planet);
    return;
  }
  while (records.Count() < n) records.Append(filler);
  records.Append(planet);
}

// Fail(kNoMapFrame) for a turn-0 report without its map's frame lines:
// none at all (kNoLine), or none after the top one on line `top_frame`.
[[noreturn]] void FailNoMapFrame(InputReport& input, std::size_t top_frame) {
  Fail(kNoMapFrame, {},
       SearchStopDetail(
           input,
           top_frame == kNoLine
               ? "no text map frame (a line beginning with 80 \"-\") in this "
                 "turn-0 report, whose map gives the planet store its size"
               : "the text map whose top frame line stands here has no "
                 "bottom frame line (80 \"-\")",
           top_frame));
}

// The space size from a turn-0 report's text map: its top and bottom frame
// lines, then the bottom corner line after them. The input is left after
// the corner line, where the planet lists begin.
std::int16_t SpaceSizeFromMap(InputReport& input) {
  std::string_view frame;
  input.Rewind();
  if (!FindLineAt(input, kFrameLine, frame)) {
    FailNoMapFrame(input, kNoLine);
  }
  const std::size_t top_frame = input.LastLineNumber();
  if (!FindLineAt(input, kFrameLine, frame)) {
    FailNoMapFrame(input, top_frame);
  }
  WordList corner;
  SplitWords(input.ReadLine(), corner);
  return SpaceSizeFromCorner(corner[2]);
}

// The rows of the planet lists from where the input stands to its end.
std::int32_t CountListRows(InputReport& input, Progress& progress) {
  std::int32_t rows = 0;
  ScanPlanetListRows(input, [&](const PlanetListRow&) {
    ++rows;
    progress.ShowSpinner();
  });
  return rows;
}

// What the placing pass found: the rows placed and, for each record, the
// input line of the row last placed there by its number, while the record
// holds that row's planet; -1 otherwise.
struct PlacedRows {
  std::int32_t rows = 0;
  std::vector<std::int32_t> placed_by;
};

// Places every planet list row from where the input stands into `records`.
PlacedRows PlaceListRows(InputReport& input, Progress& progress,
                         BuiltRecords& records, const PlanetRecord& filler) {
  PlacedRows placed;
  placed.placed_by.assign(kMaxStoreRecords, -1);
  ScanPlanetLists(input, [&](const PlanetListRow& row, const WordList& words) {
    ++placed.rows;
    const PlanetRecord planet = RowRecord(words, row.owner_word, 0);
    const std::int32_t number = StrToLong(words[1]);
    PlaceRow(records, number, planet, filler);
    if (number >= 1 && number < kMaxStoreRecords) {
      placed.placed_by[static_cast<std::size_t>(number)] =
          StandsForNoPlanet(planet) ? -1 : static_cast<std::int32_t>(row.line);
    }
    progress.ShowSpinner();
  });
  return placed;
}

// A turn-0 report: the map gives the space size, a counting pass lays out
// one filler per row, and a placing pass puts each row at its number.
LargeBytes BuildFromTurnZero(ReportContext& ctx) {
  ctx.PlanetCount = 0;
  ctx.SpaceSize = SpaceSizeFromMap(ctx.InputReport);
  ctx.MapSize = MapSizeFor(ctx.SpaceSize);
  const std::int32_t rows = CountListRows(ctx.InputReport, ctx.Progress);
  const PlanetRecord filler = HeaderRecord(ToFloat48(ctx.SpaceSize));
  BuiltRecords records(filler, ctx.StoreName);
  records.AppendCopies(filler, static_cast<std::size_t>(rows));
  ctx.InputReport.Rewind();
  ctx.Progress.ShowSpinner();
  const PlacedRows placed =
      PlaceListRows(ctx.InputReport, ctx.Progress, records, filler);
  ctx.PlanetCount = static_cast<std::int16_t>(placed.rows);
  // Such a row's planet is found where it was placed: its name, the
  // record's number, is the record tried first, and the record is at the
  // row's place. The planets section need not look those rows up.
  const std::size_t kept = std::min(records.Count(), placed.placed_by.size());
  for (std::size_t n = 1; n < kept; ++n) {
    if (placed.placed_by[n] >= 0) {
      ctx.ListRowPlanets.Keep(static_cast<std::size_t>(placed.placed_by[n]),
                              static_cast<int>(n));
    }
  }
  return records.Take();
}

// Fail(kBuildStopped) for the reason `why`.
[[noreturn]] void FailBuildStopped(std::string_view why) {
  Fail(kBuildStopped, {},
       DetailAt(std::string(why) +
                "; no planet store was made: convert the game's turn-0 "
                "report first, or run again and answer the two questions"));
}

// From a later report: the user may stop (Esc, or the end of the console
// input) and types the space size; planets are numbered in report order.
LargeBytes BuildInteractively(ReportContext& ctx) {
  // The spinner's phase breaks off here for the questions and goes on
  // after them as "Getting 'em". No phase ends here, so Progress has no
  // text for it: the four backspaces step back into the "...  " that the
  // phase started with.
  ctx.Console.WriteLine("\b\b\b\b:");
  ctx.Console.WriteLine(
      "It is recommended to use the 0-turn's report for this.");
  ctx.Console.WriteLine("To stop and switch reports now press ESC");
  ctx.Console.Flush();
  const int key = ctx.ConsoleInput.ReadKey();
  if (key == kEscape || key < 0) {
    FailBuildStopped(key < 0 ? "the console input ended at the question, "
                               "which counts as Esc"
                             : "Esc was pressed at the question");
  }
  ctx.Console.Write("Please specify orvane size: ");
  ctx.Console.Flush();
  const std::int16_t size = ReadSpaceSize(ctx.ConsoleInput);
  ctx.Progress.ResumeSpinner("Getting 'em");
  if (size == 0) FailBuildStopped("the space size typed was 0");

  ctx.SpaceSize = size;
  ctx.MapSize = MapSizeFor(size);
  BuiltRecords records(HeaderRecord(ToFloat48(size)), ctx.StoreName);
  const auto seen_on_turn = static_cast<std::uint16_t>(ctx.Turn);
  std::int32_t rows = 0;
  const auto add_row = [&](const PlanetListRow& row, const WordList& words) {
    ++rows;
    records.Append(RowRecord(words, row.owner_word, seen_on_turn));
    ctx.Progress.ShowSpinner();
  };
  ScanPlanetLists(ctx.InputReport, add_row);
  ctx.PlanetCount = static_cast<std::int16_t>(rows);
  return records.Take();
}

}  // namespace

// The store is built in memory and written whole at the end, and takes
// its name only when the run closes it, its last step: a run that stops
// before leaves no store, and the next run builds again. The temporary
// file is locked from the start, before the user is asked, so that no
// other run can build the same store meanwhile.
bool BuildPlanetStore(ReportContext& ctx) {
  if (!ctx.PlanetStore.StartBuild(ctx.StoreName)) return false;
  ctx.Progress.StartSpinner("Getting planet positions");
  LargeBytes records =
      ctx.Turn == 0 ? BuildFromTurnZero(ctx) : BuildInteractively(ctx);
  ctx.InputReport.Rewind();
  ctx.Console.Show();  // the spinner stands while the store is written
  ctx.PlanetStore.WriteBuild(std::move(records));
  ctx.Progress.EndCount(ctx.PlanetCount, "planets.");
  return true;
}

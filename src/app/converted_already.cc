#include "app/converted_already.h"

#include <functional>
#include <string_view>
#include <utility>

#include "app/report_files.h"
#include "base/files.h"
#include "base/platform.h"
#include "base/stop_status.h"
#include "context/file_names.h"
#include "planets/planet_store.h"
#include "planets/store_records.h"
#include "text/line_search.h"
#include "text/numbers.h"
#include "text/words.h"

namespace {

// `look`'s answer; false when it stops as a run stops (a file that cannot
// be read), which it does without a word.
bool QuietAnswer(const std::function<bool()>& look) {
  bool answer = false;
  StatusOfRun(
      [&] {
        answer = look();
        return 0;
      },
      StopEnd{"kt2quor", {}, {}, [](std::string_view) {}});
  return answer;
}

// The newest turn the store `name` has seen; none when it is no plain file
// or damaged.
std::optional<std::int16_t> NewestTurnOfStore(const std::string& name) {
  if (KindOfFile(name) != FileKind::kPlainFile) return std::nullopt;
  FileBytes read = ReadPlanetStoreBytes(name);
  if (!IsSoundStoreSize(read.size)) return std::nullopt;
  StoreRecords records;
  records.Adopt(std::move(read.bytes));
  return records.NewestTurnSeen();
}

// True for the first line of a report converted from one of this race,
// game and turn: "\tMutants Report for Orvane QUOR tiny Turn 5 ...".
bool IsConversionOf(std::string_view first_line, const ReportStart& start) {
  if (!IsConvertedReportLine(first_line)) return false;
  WordList words;
  SplitWords(first_line, words);
  return words[1] == start.race && words[6] == start.game &&
         StrToLong(words[8]) == start.turn;
}

}  // namespace

bool IsConvertedAlready(const std::string& name, const ReportStart& start,
                        StoreTurns& store_turns) {
  return QuietAnswer([&] {
    const std::string store = StoreNameFor(start.game);
    auto [seen, first_look] = store_turns.try_emplace(store);
    if (first_look) seen->second = NewestTurnOfStore(store);
    if (!seen->second || *seen->second < start.turn) return false;
    const std::string output = DefaultOutputName(start.race, start.turn);
    const std::optional<std::string> first_line = FirstLineOf(output);
    if (!first_line || !IsConversionOf(*first_line, start)) return false;
    const std::optional<std::int64_t> converted = ModificationTime(output);
    const std::optional<std::int64_t> fetched = ModificationTime(name);
    return converted && fetched && *converted >= *fetched;
  });
}

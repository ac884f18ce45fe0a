/*
 * Builds the explanation for a planet row that the store cannot place: MapFactsOf gathers what is
 * known of store and report, and MapIncorrectText turns those facts into one sentence with advice,
 * returning at the first cause that fits.
 */
#include "context/map_incorrect.h"

#include "base/fail.h"

std::string MapIncorrectText(std::string_view planet, std::string_view x,
                             std::string_view y, const MapFacts& facts) {
  const std::string store = facts.store_name;
  std::string text = "planet " + std::string(planet) + " at " + std::string(x) +
                     "," + std::string(y) + " is not in the planet store " +
                     store;
  // Tested before the store's own facts, so a UTF-16 report that also built the store gets the
  // encoding advice.
  if (facts.encoding != ReportEncoding::kPlainText) {
    return text + "; " + std::string(EncodingAdvice(facts.encoding));
  }
  if (facts.built_by_this_run) {
    return text +
           ", which this run built from this report's own planet lists, so "
           "the report disagrees with itself; convert it whole, as the game "
           "sent it (no store was kept)";
  }
  // A store of no planet has no turn to compare and falls through. The comparison is strict: built
  // from turn 3, turn 2 is older, while turn 3 itself gets the last advice.
  if (facts.built_from_turn && facts.turn < *facts.built_from_turn) {
    const std::string built = std::to_string(*facts.built_from_turn);
    return text + ", which was built from turn " + built +
           " and knows the planets from that turn on; turn " +
           std::to_string(facts.turn) +
           " is older: convert it in a folder of its own, from its game's "
           "first turns";
  }
  return text +
         ", which belongs to another game or an earlier one; convert in a "
         "clean folder, or move " +
         store + " away";
}

MapFacts MapFactsOf(const PlanetStore& store, InputReport& input,
                    std::int16_t turn) {
  return MapFacts{ShownName(store.Name()), store.IsBuiltByThisRun(),
                  store.Records().OldestTurnSeen(), turn,
                  GuessReportEncoding(input)};
}

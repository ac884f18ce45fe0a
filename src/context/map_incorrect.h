#ifndef KT2QUOR_CONTEXT_MAP_INCORRECT_H_
#define KT2QUOR_CONTEXT_MAP_INCORRECT_H_

// The line after "Map incorrect ...": a planet list row names a place that
// the store does not know. What the player can do depends on what the run
// knows of the store and the report, never a guess that blames a store the
// run has no reason to doubt.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "planets/planet_store.h"
#include "text/input_report.h"
#include "text/report_encoding.h"

// What the run knows when it stops so.
struct MapFacts {
  std::string store_name;
  bool built_by_this_run = false;  // from this report's own lists
  // The turn the store was built from (its oldest SeenOnTurn); none for a
  // store of no planet.
  std::optional<std::int16_t> built_from_turn;
  std::int16_t turn = 0;  // the report's
  ReportEncoding encoding = ReportEncoding::kPlainText;
};

// What the line says of the planet `planet` at `x`,`y` (as the row writes
// them), by the first that holds: the report is in another form (mail,
// UTF-16); this run built the store (the report disagrees with itself); the
// report is older than the turn the store was built from; else the store
// is of another game, or an earlier one of the same name.
std::string MapIncorrectText(std::string_view planet, std::string_view x,
                             std::string_view y, const MapFacts& facts);

// The facts of `store` and `input` (the report of turn `turn`) as a run has
// them when it stops so. Leaves the input rewound.
MapFacts MapFactsOf(const PlanetStore& store, InputReport& input,
                    std::int16_t turn);

#endif  // KT2QUOR_CONTEXT_MAP_INCORRECT_H_

/*
 * Turns a planet name from a report line into its number in the store, or stops the run with a
 * message whose advice depends on where the store came from.
 */
#include "sections/planet_named.h"

#include <optional>

#include "base/fail.h"
#include "text/stop_detail.h"

std::string UnknownNameText(std::string_view name,
                            const std::string& store_name,
                            bool built_by_this_run) {
  // Ends in "; " because one of the two pieces of advice below completes the sentence.
  const std::string text =
      "no planet named " + QuotedLine(name) + " is in the planet store " +
      store_name +
      ", which takes the names of the planet lists of this report and of the "
      "earlier ones converted beside it; ";
  if (built_by_this_run) {
    return text +
           "this run built it from this report alone, whose lists do not name "
           "that planet: convert the report whole, as the game sent it";
  }
  return text +
         "convert the earlier turns of this game here first, in the order of "
         "their turns, or this report whole, as the game sent it";
}

int PlanetNumberNamed(const PlanetStore& store, std::string_view name,
                      std::size_t line) {
  const std::optional<int> number = FindPlanetNumberByName(store, name);
  if (!number) {
    // Fail must not return here: the dereference below needs a number to be present.
    Fail(kUnknownName, {},
         DetailAt(UnknownNameText(name, ShownName(store.Name()),
                                  store.IsBuiltByThisRun()),
                  line));
  }
  return *number;
}

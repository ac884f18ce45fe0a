#include "sections/planet_named.h"

#include <optional>

#include "base/fail.h"
#include "text/stop_detail.h"

int PlanetNumberNamed(const PlanetStore& store, std::string_view name,
                      std::size_t line) {
  const std::optional<int> number = FindPlanetNumberByName(store, name);
  if (!number) {
    Fail(kUnknownName, {},
         DetailAt("no planet named " + QuotedLine(name) +
                      " is in the planet store " + store.Name() +
                      ", which takes the names of the planet lists of this "
                      "report and of the earlier ones converted beside it",
                  line));
  }
  return *number;
}

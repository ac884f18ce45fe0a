#ifndef KT2QUOR_TESTS_DRAWN_PLANETS_H_
#define KT2QUOR_TESTS_DRAWN_PLANETS_H_

#include <string>
#include <string_view>
#include <vector>

// The owner's group rows in space ("Your Groups", ending in " In_Space")
// carry a planet drawn at random as "#N" in their F column, the row's 11th
// field (words 1 to 10 are each followed by one blank). Two real runs of the
// same report differ only there.
struct MaskedReport {
  std::string text;  // the report with each such "#N" made "#N" literally
  int masked = 0;    // how many were masked
  // The rows whose N lies outside 1 to `planet_count` (when it is above 0).
  std::vector<std::string> out_of_range;
};

MaskedReport MaskDrawnPlanets(std::string_view report, int planet_count = 0);

#endif  // KT2QUOR_TESTS_DRAWN_PLANETS_H_

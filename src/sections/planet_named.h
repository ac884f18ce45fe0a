#ifndef KT2QUOR_SECTIONS_PLANET_NAMED_H_
#define KT2QUOR_SECTIONS_PLANET_NAMED_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "planets/planet_store.h"

// The number of the planet named `name` on the report's line `line` (from
// 0), for the sections that name planets (battles, bombings, production);
// Fail(kUnknownName) when the store has no planet of that name.
int PlanetNumberNamed(const PlanetStore& store, std::string_view name,
                      std::size_t line);

// What the line after "Problem #202" says of the planet `name` that the
// store `store_name` lacks, and what to do: the report disagrees with
// itself when `built_by_this_run`, else the earlier turns come first.
std::string UnknownNameText(std::string_view name,
                            const std::string& store_name,
                            bool built_by_this_run);

#endif  // KT2QUOR_SECTIONS_PLANET_NAMED_H_

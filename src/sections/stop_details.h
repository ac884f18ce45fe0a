#ifndef KT2QUOR_SECTIONS_STOP_DETAILS_H_
#define KT2QUOR_SECTIONS_STOP_DETAILS_H_

#include <cstddef>
#include <string_view>

#include "base/fail.h"
#include "planets/planet_store.h"
#include "text/input_report.h"

// The stops of the sections and of the driver's reading of the report,
// each with the line that tells the player what is missing and where.

// Ends the run with `code`: `table`'s column header, written as the KT
// report writes it (`header`, such as "N X Y ..."), does not follow its
// title `title` (as read) on the report's line `title_line` (from 0).
[[noreturn]] void FailNoColumnHeader(const FailCode& code, InputReport& input,
                                     std::string_view title,
                                     std::size_t title_line,
                                     std::string_view table,
                                     std::string_view header);

// The number of the planet named `name` on the report's line `line` (from
// 0); Fail(kUnknownName) when the store has no planet of that name.
int PlanetNumberNamed(const PlanetStore& store, std::string_view name,
                      std::size_t line);

// The detail of a report without a header line: what that line holds.
StopDetail NoHeaderLineDetail(InputReport& input);

// The detail of a players table not found: its title missing, or its
// column header after the title. Leaves the input rewound.
StopDetail NoPlayersTableDetail(InputReport& input);

#endif  // KT2QUOR_SECTIONS_STOP_DETAILS_H_

#ifndef KT2QUOR_APP_CONVERTED_ALREADY_H_
#define KT2QUOR_APP_CONVERTED_ALREADY_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/run.h"

// The newest turn that each planet store a command has looked at had seen
// (StoreRecords::NewestTurnSeen), by the store's file name, so that each
// is read once; none for a store that is missing, damaged or unreadable.
using StoreTurns = std::map<std::string, std::optional<std::int16_t>>;

// True when the KT report `name`, whose header gave `start`, was converted
// already, so that a command of several reports may leave it out: its
// game's store exists, is sound, and has seen the report's turn or a later
// one; a file of the report's default output name begins with a converted
// report's first line of the same race and game (bytes compared exactly)
// and turn (as a whole number); and that file was written no earlier than
// the report (a report fetched again after its conversion is newer, and
// converts again). Reads the first line of that file only. Whatever cannot
// be read or told makes it false, and the report's own run then meets it.
bool IsConvertedAlready(const std::string& name, const ReportStart& start,
                        StoreTurns& store_turns);

#endif  // KT2QUOR_APP_CONVERTED_ALREADY_H_

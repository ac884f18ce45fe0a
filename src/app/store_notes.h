#ifndef KT2QUOR_APP_STORE_NOTES_H_
#define KT2QUOR_APP_STORE_NOTES_H_

#include <string>
#include <vector>

#include "app/run.h"

// The lines that end a command, one for each report it converted against
// a store that had seen a later turn and was left as it was, in the order
// converted (`converted` holds the command's converted reports so):
//   "Note: turn 2 is older than the turns g.mkt has seen (up to 5):
//   turn002.rep was converted against it, and g.mkt was left as it was."
std::vector<std::string> OlderTurnNotes(
    const std::vector<ConvertedReport>& converted);

#endif  // KT2QUOR_APP_STORE_NOTES_H_

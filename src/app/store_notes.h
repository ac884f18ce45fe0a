#ifndef KT2QUOR_APP_STORE_NOTES_H_
#define KT2QUOR_APP_STORE_NOTES_H_

#include <string>
#include <vector>

#include "app/run.h"

// The lines that end a command which left a planet store holding an older
// view than it had: one per store that existed before the command and had
// seen a later turn than the last report the command converted against it,
// in the order the command first opened the stores. `converted` holds the
// command's converted reports in the order they were converted.
std::vector<std::string> OlderTurnNotes(
    const std::vector<ConvertedReport>& converted);

#endif  // KT2QUOR_APP_STORE_NOTES_H_

/*
 * Builds the notes on reports older than their store's newest turn, one for each such conversion,
 * in the order given.
 */
#include "app/store_notes.h"

#include "base/fail.h"

std::vector<std::string> OlderTurnNotes(
    const std::vector<ConvertedReport>& converted) {
  std::vector<std::string> notes;
  for (const ConvertedReport& run : converted) {
    // Empty when the report was not older than its store's newest turn; checked before it is
    // dereferenced below.
    if (!run.store_left_at_turn) continue;
    const std::string store = ShownName(run.store_name);
    notes.push_back(
        "Note: turn " + std::to_string(run.turn) + " is older than the turns " +
        store + " has seen (up to " + std::to_string(*run.store_left_at_turn) +
        "): " + ShownName(run.report_name) + " was converted against it, and " +
        store + " was left as it was.");
  }
  return notes;
}

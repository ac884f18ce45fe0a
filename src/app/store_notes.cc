#include "app/store_notes.h"

#include <cstdint>
#include <optional>

#include "base/fail.h"
#include "base/platform.h"

namespace {

// A store as the command first found it, and the turn last converted
// against it.
struct StoreSeen {
  std::string name;
  bool existed = false;
  std::optional<std::int16_t> newest_turn_seen;
  std::int16_t last_turn = 0;
};

// "Note: NAME had seen turn U and now holds what turn T shows; ..."
std::string NoteLine(const std::string& name, int newest, int last) {
  std::string line = "Note: " + ShownName(name) + " had seen turn " +
                     std::to_string(newest) + " and now holds what turn " +
                     std::to_string(last) + " shows; convert ";
  if (newest == last + 1) {
    line += "turn " + std::to_string(newest) + " again";
  } else {
    line += "turns " + std::to_string(last + 1) + " to " +
            std::to_string(newest) + " again, in order,";
  }
  return line + " to bring it up to date.";
}

}  // namespace

std::vector<std::string> OlderTurnNotes(
    const std::vector<ConvertedReport>& converted) {
  std::vector<StoreSeen> stores;
  for (const ConvertedReport& run : converted) {
    StoreSeen* seen = nullptr;
    for (StoreSeen& store : stores) {
      if (SameFile(store.name, run.store_name)) seen = &store;
    }
    if (seen == nullptr) {
      seen = &stores.emplace_back(StoreSeen{run.store_name, run.store_existed,
                                            run.newest_turn_seen, 0});
    }
    seen->last_turn = run.turn;
  }
  std::vector<std::string> notes;
  for (const StoreSeen& store : stores) {
    if (store.existed && store.newest_turn_seen &&
        *store.newest_turn_seen > store.last_turn) {
      notes.push_back(
          NoteLine(store.name, *store.newest_turn_seen, store.last_turn));
    }
  }
  return notes;
}

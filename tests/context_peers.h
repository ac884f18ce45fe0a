#ifndef KT2QUOR_TESTS_CONTEXT_PEERS_H_
#define KT2QUOR_TESTS_CONTEXT_PEERS_H_

#include <cstddef>
#include <cstdint>
#include <optional>

#include "context/list_row_planets.h"
#include "context/progress.h"
#include "text/float48.h"

// Tests' way into the state that the context's objects keep to themselves.

// The state of a run's console progress, for tests that start a phase
// where an earlier one leaves it, or check what a phase leaves.
class ProgressPeer {
 public:
  static void SetSpinCount(Progress& progress, std::int32_t count) {
    progress.spin_count_ = count;
  }
  static void SetProgressPercent(Progress& progress, Float48 percent) {
    progress.progress_percent_ = percent;
  }
  static Float48 ProgressStep(const Progress& progress) {
    return progress.progress_step_;
  }
  static Float48 ProgressPercent(const Progress& progress) {
    return progress.progress_percent_;
  }
};

// What the list-row cache holds, for tests of who fills it.
class ListRowPlanetsPeer {
 public:
  // The number kept for the row on input line `line`; none before the row
  // has been looked up or kept.
  static std::optional<int> Kept(const ListRowPlanets& planets,
                                 std::size_t line) {
    if (line >= planets.numbers_.size() ||
        planets.numbers_[line] == ListRowPlanets::kNotLookedUp) {
      return std::nullopt;
    }
    return planets.numbers_[line];
  }
};

#endif  // KT2QUOR_TESTS_CONTEXT_PEERS_H_

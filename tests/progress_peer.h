#ifndef KT2QUOR_TESTS_PROGRESS_PEER_H_
#define KT2QUOR_TESTS_PROGRESS_PEER_H_

#include <cstdint>

#include "context/progress.h"
#include "text/float48.h"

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

#endif  // KT2QUOR_TESTS_PROGRESS_PEER_H_

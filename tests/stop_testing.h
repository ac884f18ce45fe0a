#ifndef KT2QUOR_TESTS_STOP_TESTING_H_
#define KT2QUOR_TESTS_STOP_TESTING_H_

// For tests and the fuzzers: the stop a call ends the run with.

#include <functional>

#include "base/fail.h"

// The RunStop that `call` throws; status 0 and no message when it returns
// (no stop has status 0).
inline RunStop StopOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const RunStop& stop) {
    return stop;
  }
  return RunStop{0, "", {}};
}

#endif  // KT2QUOR_TESTS_STOP_TESTING_H_

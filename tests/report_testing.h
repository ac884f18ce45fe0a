#ifndef KT2QUOR_TESTS_REPORT_TESTING_H_
#define KT2QUOR_TESTS_REPORT_TESTING_H_

// For tests and the fuzzers: an input report given as text.

#include <string_view>

#include "base/large_block.h"
#include "text/input_report.h"

// The input report holding a copy of `text`.
inline InputReport ReportOf(std::string_view text) {
  return InputReport(LargeBytesOf(text));
}

#endif  // KT2QUOR_TESTS_REPORT_TESTING_H_

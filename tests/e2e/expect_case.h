#ifndef KT2QUOR_TESTS_E2E_EXPECT_CASE_H_
#define KT2QUOR_TESTS_E2E_EXPECT_CASE_H_

#include <gtest/gtest.h>

#include "e2e/case_runner.h"

// Every check of a case as a GoogleTest expectation, named by its `what`.
inline void ExpectCasePassed(const CaseResult& result) {
  for (const CaseCheck& check : result.checks) {
    if (check.is_comparison) {
      EXPECT_EQ(check.expected, check.actual) << check.what;
    } else {
      ADD_FAILURE() << check.what;
    }
  }
}

#endif  // KT2QUOR_TESTS_E2E_EXPECT_CASE_H_

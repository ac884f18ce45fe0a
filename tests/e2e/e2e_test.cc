// Runs every case folder under tests/e2e/cases through a whole conversion;
// case_runner.h describes a case folder.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "e2e/case_runner.h"
#include "e2e/expect_case.h"

namespace {

class EndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, Case) {
  ExpectCasePassed(RunCase(KT2QUOR_E2E_CASES, GetParam()));
}

// The console sent to a file has no writer thread; the bytes are the same.
TEST_P(EndToEnd, CaseWithTheConsoleSentToAFile) {
  CaseOptions options;
  options.console_output = ConsoleOutput::kFile;
  ExpectCasePassed(RunCase(KT2QUOR_E2E_CASES, GetParam(), options));
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd,
                         testing::ValuesIn(CaseNames(KT2QUOR_E2E_CASES)),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           }
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EndToEnd);

}  // namespace

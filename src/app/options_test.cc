#include "app/options.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Help names, off Windows and on it, where its own ways count in any
// letter case.
TEST(IsHelpName, KnowsEachSystemsWays) {
  struct Case {
    std::string_view parameter;
    bool elsewhere;
    bool on_windows;
  };
  const Case cases[] = {
      {"--help", true, true},      {"-h", true, true},
      {"--HELP", false, true},     {"-H", false, true},
      {"/?", false, true},         {"-?", false, true},
      {"/h", false, true},         {"/H", false, true},
      {"/help", false, true},      {"/Help", false, true},
      {"--version", false, false}, {"-x", false, false},
      {"./-h", false, false},      {"help", false, false},
      {"/hel", false, false},      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.elsewhere, IsHelpName(c.parameter, false)) << c.parameter;
    EXPECT_EQ(c.on_windows, IsHelpName(c.parameter, true)) << c.parameter;
  }
}

TEST(UnknownOptionLine, SaysHowToNameAFileOfThatName) {
  EXPECT_EQ("kt2quor: unknown option -x (a file of that name is ./-x)",
            UnknownOptionLine("kt2quor", "-x"));
}

}  // namespace

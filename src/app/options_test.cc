/*
 * Checks the option functions by tables, mostly running each row with `windows_names` both false
 * and true, so that one test run covers both systems' answers. The flag is passed in and
 * UsesWindowsNames is not called. Only the IsUnknownOption test depends on files, and it works in
 * a scratch folder.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "test_files.h"

namespace {

// Help names, off Windows and on it, where its own ways count in any
// letter case.
TEST(IsHelpName, KnowsEachSystemsWays) {
  struct Case {
    std::string_view parameter;
    bool elsewhere;
    bool on_windows;
  };
  // The last rows guard against loose matching: "/hel" is a mere beginning of "/help", "help"
  // lacks its dashes, "./-h" is the way to name a file, and the empty parameter equals no name.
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
  // EXPECT_EQ goes on after a failure, so the parameter is written out to tell which row failed.
  for (const Case& c : cases) {
    EXPECT_EQ(c.elsewhere, IsHelpName(c.parameter, false)) << c.parameter;
    EXPECT_EQ(c.on_windows, IsHelpName(c.parameter, true)) << c.parameter;
  }
}

// The version, off Windows and on it, where "/version" counts too.
TEST(IsVersionName, KnowsEachSystemsWays) {
  struct Case {
    std::string_view parameter;
    bool elsewhere;
    bool on_windows;
  };
  // The short forms "-V", "-v" and "/v" are no version names on either system, and "--versions"
  // shows that a longer word is not matched by its beginning.
  const Case cases[] = {
      {"--version", true, true},    {"--Version", false, true},
      {"/version", false, true},    {"/VERSION", false, true},
      {"-V", false, false},         {"-v", false, false},
      {"/v", false, false},         {"version", false, false},
      {"--versions", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.elsewhere, IsVersionName(c.parameter, false)) << c.parameter;
    EXPECT_EQ(c.on_windows, IsVersionName(c.parameter, true)) << c.parameter;
  }
}

// An option no file has as its name: "/" and letters begin one only on
// Windows, where no file name holds "/".
TEST(IsUnknownOption, KnowsEachSystemsWays) {
  ScratchFolder scratch;
  // This file alone makes the "-y" row false; without it "-y" would be as unknown as "-x".
  WriteBytes("-y", "a report named like an option");
  struct Case {
    std::string parameter;
    bool elsewhere;
    bool on_windows;
  };
  // "--Version" is expected to be unknown even with `windows_names`, though IsVersionName accepts
  // it there: this function looks at the parameter's shape and the disk, not at the known names.
  // "/" has no letter after it, and "//x" fails at its second slash.
  const Case cases[] = {
      {"-x", true, true},           {"--Version", true, true},
      {"-y", false, false},         {"/x", false, true},
      {"/version", false, true},    {"/v", false, true},
      {"/x1", false, false},        {"/", false, false},
      {"//x", false, false},        {"turn1.rep", false, false},
      {"/tmp/a.rep", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.elsewhere, IsUnknownOption(c.parameter, false)) << c.parameter;
    EXPECT_EQ(c.on_windows, IsUnknownOption(c.parameter, true)) << c.parameter;
  }
}

TEST(UnknownOptionLine, SaysHowToNameAFileOfThatName) {
  struct Case {
    std::string_view parameter;
    bool windows_names;
    std::string_view line;
  };
  const Case cases[] = {
      {"-x", false, "kt2quor: unknown option -x (a file of that name is ./-x)"},
      {"-x", true, "kt2quor: unknown option -x (a file of that name is .\\-x)"},
      {"/x", true, "kt2quor: unknown option /x"},
      {"/v", true, "kt2quor: unknown option /v"},
  };
  // "-x" stands in two rows, so a failure shows the flag as well as the parameter.
  for (const Case& c : cases) {
    EXPECT_EQ(c.line,
              UnknownOptionLine("kt2quor", c.parameter, c.windows_names))
        << c.parameter << " " << c.windows_names;
  }
}

TEST(HelpLineAsWritten, WritesNamesAsTheSystemDoes) {
  // Without `windows_names` the line comes back unchanged.
  EXPECT_EQ("new.rep and out/new.rep set the flag, ./new.rep",
            HelpLineAsWritten("new.rep and out/new.rep set the flag, ./new.rep",
                              false));
  // Both slashes turn, the one in "out/new.rep" and the one in "./new.rep"; each "\\" here is a
  // single backslash.
  EXPECT_EQ("new.rep and out\\new.rep set the flag, .\\new.rep",
            HelpLineAsWritten("new.rep and out/new.rep set the flag, ./new.rep",
                              true));
  // Looks for one phrase of each line, so the rest of the wording can change without failing here.
  EXPECT_NE(MoreHelpLine(false).find("man kt2quor"), std::string_view::npos);
  EXPECT_NE(MoreHelpLine(true).find("README.txt"), std::string_view::npos);
}

}  // namespace

#include "context/file_names.h"

#include <gtest/gtest.h>

#include <string_view>

#include "base/platform.h"

namespace {

// The N flag goes by the output's own file name: a folder or a drive in
// front of it does not count, on either system, nor does a name written as
// ./NAME.
TEST(SetsNFlag, GoesByTheOwnFileName) {
  struct Case {
    std::string_view output_name;
    bool sets;
  };
  const Case cases[] = {
      {"new.rep", true},
      {"N", true},
      {"n", true},
      {"Nx.rep", true},
      {"out/new.rep", true},
      {"a/b/Nx.rep", true},
      {"out\\new.rep", true},
      {"/tmp/new.rep", true},
      {"notes/x.rep", false},
      {"n/x.rep", false},
      {"N/x.rep", false},
      {"n\\x.rep", false},
      {"N:\\q3.rep", false},
      {"N:/q3.rep", false},
      {"./new.rep", false},
      {".\\new.rep", false},
      {"./out/new.rep", false},
      {"out/./new.rep", false},
      {"/tmp/t4/./nn.rep", false},
      {"out\\.\\new.rep", false},
      {"../new.rep", true},
      {"out/../new.rep", true},
      {"a./new.rep", true},
      {"old.rep", false},
      {"out/", false},
      {"new/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.sets, SetsNFlag(c.output_name)) << c.output_name;
  }
  // A drive goes in front of the own name where the system has drives;
  // elsewhere "N:q3.rep" is a name of its own.
  EXPECT_EQ(DriveLength("N:q3.rep") == 0, SetsNFlag("N:q3.rep"));
  EXPECT_EQ(DriveLength("q:N") != 0, SetsNFlag("q:N"));
}

// Each name written so, whatever its folder, sets the flag no more.
TEST(NameWithoutNFlag, PutsThePlainMarkInFrontOfTheOwnName) {
  struct Case {
    std::string_view output_name;
    std::string_view plain;
    std::string_view written;
  };
  const Case cases[] = {
      {"new.rep", "./", "./new.rep"},
      {"N", "./", "./N"},
      {"out/new.rep", "./", "./out/new.rep"},
      {"/tmp/trial/nn.rep", "./", "/tmp/trial/./nn.rep"},
      {"out\\new.rep", ".\\", ".\\out\\new.rep"},
      {"../new.rep", "./", "./../new.rep"},
      {"/Nx.rep", "./", "/./Nx.rep"},
  };
  for (const Case& c : cases) {
    const std::string written = NameWithoutNFlag(c.output_name, c.plain);
    EXPECT_EQ(c.written, written) << c.output_name;
    EXPECT_TRUE(SetsNFlag(c.output_name)) << c.output_name;
    EXPECT_FALSE(SetsNFlag(written)) << written;
  }
  if (DriveLength("Z:new.rep") != 0) {
    EXPECT_EQ("Z:.\\new.rep", NameWithoutNFlag("Z:new.rep", ".\\"));
    EXPECT_FALSE(SetsNFlag("Z:.\\new.rep"));
  }
}

}  // namespace

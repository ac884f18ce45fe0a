// The Windows platform calls on names as Windows has them, checked under
// wine by .ci/windows.sh (kt2quor_windows_tests.exe). The system keeps
// some names for its devices in every folder, whatever extension follows
// them, and drops a name's trailing dots and blanks.

#include <gtest/gtest.h>

#include <string>

#include "base/platform.h"

namespace {

TEST(IsReservedDeviceName, KnowsTheNamesWindowsKeepsForDevices) {
  struct Case {
    std::string name;
    bool device;
  };
  const Case cases[] = {
      {"NUL", true},
      {"nul", true},
      {"aux.rep", true},  // the extension does not count
      {"AUX.REP", true},
      {"con.a.b", true},
      {"Com1.txt", true},
      {"LPT9", true},
      {"sub\\CON", true},  // in any folder
      {"sub/prn.rep", true},
      {"nul.", true},  // trailing dots and blanks are dropped
      {"aux..", true},
      {"nul .rep", true},
      {"prn:", true},
      {"CONOUT$", true},  // the console's own two
      {"conin$", true},
      {"lpt0", false},
      {"COM10", false},
      {"nulx", false},
      {"auxx.rep", false},
      {"N:ul", false},
      {"nul\\x.rep", false},
      {"turn000.rep", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.device, IsReservedDeviceName(c.name)) << "case " << c.name;
  }
}

}  // namespace

#include "sections/planet_named.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "Problem #202" always says what to do, from what the run knows of the
// store: built from this report, or kept from earlier turns.
TEST(UnknownNameText, SaysWhatToDo) {
  const std::string start =
      "no planet named \"Hull\" is in the planet store duo.mkt, which takes "
      "the names of the planet lists of this report and of the earlier ones "
      "converted beside it; ";
  EXPECT_EQ(start +
                "this run built it from this report alone, whose lists do not "
                "name that planet: convert the report whole, as the game sent "
                "it",
            UnknownNameText("Hull", "duo.mkt", true));
  EXPECT_EQ(start +
                "convert the earlier turns of this game here first, in the "
                "order of their turns, or this report whole, as the game sent "
                "it",
            UnknownNameText("Hull", "duo.mkt", false));
}

}  // namespace

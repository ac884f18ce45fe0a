#include "app/store_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ConvertedReport Converted(const std::string& store, bool existed, int newest,
                          int turn) {
  return ConvertedReport{store, existed, static_cast<std::int16_t>(newest),
                         static_cast<std::int16_t>(turn)};
}

const char kOneTurn[] =
    "Note: g.mkt had seen turn 3 and now holds what turn 2 shows; convert "
    "turn 3 again to bring it up to date.";
const char kTurns[] =
    "Note: g.mkt had seen turn 5 and now holds what turn 2 shows; convert "
    "turns 3 to 5 again, in order, to bring it up to date.";

// The store as the command first opened it against the last turn the
// command converted against it.
TEST(OlderTurnNotes, OnePerStoreLeftOlderThanItWas) {
  struct Case {
    const char* what;
    std::vector<ConvertedReport> converted;
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"nothing converted", {}, {}},
      {"one turn back", {Converted("g.mkt", true, 3, 2)}, {kOneTurn}},
      {"three turns back", {Converted("g.mkt", true, 5, 2)}, {kTurns}},
      {"the newest again", {Converted("g.mkt", true, 3, 3)}, {}},
      {"a later turn", {Converted("g.mkt", true, 3, 4)}, {}},
      {"a store the command built", {Converted("g.mkt", false, 9, 2)}, {}},
      // Later runs see what earlier ones wrote: the first opening counts.
      {"then on to the newest",
       {Converted("g.mkt", true, 5, 2), Converted("g.mkt", true, 2, 5)},
       {}},
      {"back after the newest",
       {Converted("g.mkt", true, 5, 5), Converted("g.mkt", true, 5, 2)},
       {kTurns}},
      {"negative turns",
       {Converted("g.mkt", true, -1, -3)},
       {"Note: g.mkt had seen turn -1 and now holds what turn -3 shows; "
        "convert turns -2 to -1 again, in order, to bring it up to date."}},
      {"two stores in the order first opened",
       {Converted("h.mkt", true, 7, 6), Converted("g.mkt", true, 3, 2),
        Converted("h.mkt", true, 6, 6)},
       {"Note: h.mkt had seen turn 7 and now holds what turn 6 shows; "
        "convert turn 7 again to bring it up to date.",
        kOneTurn}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.notes, OlderTurnNotes(c.converted)) << c.what;
  }
  // A store of no planet has seen no turn.
  ConvertedReport empty = Converted("g.mkt", true, 0, 0);
  empty.newest_turn_seen.reset();
  EXPECT_TRUE(OlderTurnNotes({empty}).empty());
}

}  // namespace

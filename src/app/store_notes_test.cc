/*
 * Compares the notes OlderTurnNotes gives for one command's converted reports with the exact lines
 * expected. Each case of the table is one command, and whole vectors are compared, so a missing,
 * extra or misplaced note fails just as a wrong word does.
 */
#include "app/store_notes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Without `left_at` the record stands for a run that changed its store, which gets no note. `turn`
// is an int so that cases can use plain literals; it must fit 16 bits, since the cast narrows it.
ConvertedReport Converted(const std::string& report, int turn,
                          const std::string& store,
                          std::optional<std::int16_t> left_at = {}) {
  return ConvertedReport{report, static_cast<std::int16_t>(turn), store,
                         left_at};
}

// One note for each run that left its store as it was, in the order the
// runs converted, each naming its own report and store.
TEST(OlderTurnNotes, OnePerRunThatLeftItsStoreAsItWas) {
  struct Case {
    const char* what;
    std::vector<ConvertedReport> converted;
    std::vector<std::string> notes;
  };
  // In the case of four runs, b.rep has no `left_at` and drops out, while a, c and d keep their
  // order although c belongs to another store. Turn 0 and the store's -1 check that such numbers
  // are not taken for absent ones.
  const Case cases[] = {
      {"nothing converted", {}, {}},
      {"a run that changed its store", {Converted("t3.rep", 3, "g.mkt")}, {}},
      {"an older turn",
       {Converted("turn002.rep", 2, "g.mkt", 5)},
       {"Note: turn 2 is older than the turns g.mkt has seen (up to 5): "
        "turn002.rep was converted against it, and g.mkt was left as it "
        "was."}},
      {"two, among others, and another store",
       {Converted("a.rep", 0, "g.mkt", 2), Converted("b.rep", 3, "g.mkt"),
        Converted("c.rep", -3, "h.mkt", -1), Converted("d.rep", 1, "g.mkt", 3)},
       {"Note: turn 0 is older than the turns g.mkt has seen (up to 2): a.rep "
        "was converted against it, and g.mkt was left as it was.",
        "Note: turn -3 is older than the turns h.mkt has seen (up to -1): "
        "c.rep was converted against it, and h.mkt was left as it was.",
        "Note: turn 1 is older than the turns g.mkt has seen (up to 3): d.rep "
        "was converted against it, and g.mkt was left as it was."}},
      {"names shown as messages show them",
       {Converted("a\nb.rep", 1, "g\t.mkt", 2)},
       {"Note: turn 1 is older than the turns g\\t.mkt has seen (up to 2): "
        "a\\nb.rep was converted against it, and g\\t.mkt was left as it "
        "was."}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.notes, OlderTurnNotes(c.converted)) << c.what;
  }
}

}  // namespace

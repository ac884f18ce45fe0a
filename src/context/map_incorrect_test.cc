/*
 * Checks the whole wording of the stop text for each cause, and which cause wins when several
 * hold. The facts are made by hand, so no store or report is opened and MapFactsOf is not
 * exercised.
 */
#include "context/map_incorrect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixes the store name, which the expected texts repeat: in their common beginning and, for the
// last advice, again in the file to move away.
MapFacts Facts(bool built_by_this_run, std::optional<std::int16_t> built_from,
               std::int16_t turn, ReportEncoding encoding) {
  return MapFacts{"rift.mkt", built_by_this_run, built_from, turn, encoding};
}

// What "Map incorrect" says follows what the run knows, the report's form
// first: never advice to move away a store the run has no reason to doubt.
TEST(MapIncorrectText, TellsTheFourCausesApart) {
  const std::string planet =
      "planet Comb at 35.00,72.00 is not in the planet store rift.mkt";
  // Neighbouring rows differ in little, to pin the order and the limits of the tests. The UTF-16
  // row and the broken turn 0 have the same store facts, so only the encoding changes the advice.
  // Turns 2 and 3 against a store built from turn 3 stand on either side of the "older" test, and
  // the row without a build turn must pass over it.
  struct Case {
    const char* what;
    MapFacts facts;
    std::string text;
  } cases[] = {
      {"a later turn saved as mail",
       Facts(false, 0, 1, ReportEncoding::kQuotedPrintable),
       planet +
           "; this report is a mail saved as it was sent (quoted-printable, "
           "lines broken with \"=\"): save the mail's text, not the raw "
           "message, and convert that"},
      {"a turn-0 report saved as UTF-16, which built the store",
       Facts(true, 0, 0, ReportEncoding::kUtf16),
       planet + "; this report is UTF-16 text: save it as plain text (ANSI or "
                "UTF-8) and convert that"},
      {"a broken turn 0 in an empty folder",
       Facts(true, 0, 0, ReportEncoding::kPlainText),
       planet +
           ", which this run built from this report's own planet lists, so "
           "the report disagrees with itself; convert it whole, as the game "
           "sent it (no store was kept)"},
      {"a turn older than the build",
       Facts(false, 3, 2, ReportEncoding::kPlainText),
       planet +
           ", which was built from turn 3 and knows the planets from that "
           "turn on; turn 2 is older: convert it in a folder of its own, from "
           "its game's first turns"},
      {"the turn of the build", Facts(false, 3, 3, ReportEncoding::kPlainText),
       planet +
           ", which belongs to another game or an earlier one; convert in a "
           "clean folder, or move rift.mkt away"},
      {"a later turn", Facts(false, 0, 5, ReportEncoding::kPlainText),
       planet +
           ", which belongs to another game or an earlier one; convert in a "
           "clean folder, or move rift.mkt away"},
      {"a store of no planet",
       Facts(false, std::nullopt, 2, ReportEncoding::kPlainText),
       planet +
           ", which belongs to another game or an earlier one; convert in a "
           "clean folder, or move rift.mkt away"},
  };
  for (const Case& c : cases) {
    // The planet and its coordinates are the same for all rows, so `what` tells which one failed.
    EXPECT_EQ(c.text, MapIncorrectText("Comb", "35.00", "72.00", c.facts))
        << c.what;
  }
}

}  // namespace

/*
 * Checks the wording of refusals by running RefusalDetail over a table of cases. A few sets of
 * names, most of them copies of another with one field changed, are paired with a refusal kind and
 * the exact file and text expected. The texts are compared whole, so a change of wording in
 * RefusalDetail needs the same change here.
 */
#include "app/output_refusals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each refusal names the file meant and what to type instead.
TEST(RefusalDetail, NamesTheFileAndTheWayOut) {
  // The values go by position, so they depend on the order of the fields in OutputNames. Turn 5 is
  // padded to three digits, giving quor005.rep.
  const OutputNames by_default{"Krell005.rep", "Krell005.rep", "rift.mkt",
                               false,          false,          5};
  OutputNames several = by_default;
  several.one_of_several = true;
  // Input and output differ in case only, which shows that the detail names the output as typed
  // while the suggested command takes the input's spelling.
  const OutputNames typed{"turn005.rep", "Turn005.REP", "rift.mkt",
                          true,          false,         5};
  OutputNames named_store = typed;
  // The "./" stays in the expected file, but the text names the store from its own field, as
  // rift.mkt.
  named_store.output = "./rift.mkt";
  OutputNames named_device = typed;
  named_device.output = "/dev/null";
  // Here the detail must name the input, not the output, so the two differ; turn 12 gives
  // turn012.rep.
  const OutputNames report_is_store{"rift.mkt", "Krell012.rep", "rift.mkt",
                                    false,      false,          12};
  struct Case {
    Refused what;
    // A reference, so the sets of names above must outlive the table.
    const OutputNames& names;
    std::string file;
    std::string text;
  } cases[] = {
      {Refused::kInput, by_default, "Krell005.rep",
       "this report's own name is the one its conversion takes (race and "
       "turn); give an output name, as in kt2quor Krell005.rep quor005.rep"},
      {Refused::kInput, several, "Krell005.rep",
       "this report's own name is the one its conversion takes (race and "
       "turn); convert this report alone with an output name, as in kt2quor "
       "Krell005.rep quor005.rep"},
      {Refused::kInput, typed, "Turn005.REP",
       "the output named is the report itself; give the output another name, "
       "as in kt2quor turn005.rep quor005.rep"},
      {Refused::kKtReport, by_default, "Krell005.rep",
       "a KT report has the name this conversion takes, and a report is never "
       "written over; give an output name, as in kt2quor Krell005.rep "
       "quor005.rep"},
      {Refused::kKtReport, several, "Krell005.rep",
       "a KT report has the name this conversion takes, and a report is never "
       "written over; convert this report alone with an output name, as in "
       "kt2quor Krell005.rep quor005.rep"},
      {Refused::kKtReport, typed, "Turn005.REP",
       "a KT report, which is never written over; give the output another "
       "name, as in kt2quor turn005.rep quor005.rep"},
      {Refused::kStore, named_store, "./rift.mkt",
       "that is the game's planet store rift.mkt; give the output another "
       "name, as in kt2quor turn005.rep quor005.rep"},
      {Refused::kStoreTemporary, typed, "Turn005.REP",
       "that is the file the planet store rift.mkt is built in "
       "(rift.mkt.tmp); give the output another name, as in kt2quor "
       "turn005.rep quor005.rep"},
      {Refused::kReportIsStore, report_is_store, "rift.mkt",
       "the report has the name of its game's planet store rift.mkt (or the "
       "name it is built under); rename the report, as turn012.rep, and "
       "convert it under that name"},
      {Refused::kDevice, named_device, "/dev/null",
       "a device, a pipe or a socket, not a file; give the output another "
       "name, as in kt2quor turn005.rep quor005.rep"},
      {Refused::kReservedName, typed, "Turn005.REP",
       "Windows keeps that name for a device; give the output another name, "
       "as in kt2quor turn005.rep quor005.rep"},
  };
  for (const Case& c : cases) {
    const StopDetail detail = RefusalDetail(c.what, c.names);
    // The expected text is added to the message to tell which case failed, as the loop goes on
    // after a failure.
    EXPECT_EQ(c.file, detail.file) << c.text;
    EXPECT_EQ(c.text, detail.text);
    EXPECT_EQ(0, detail.line) << c.text;
  }
}

}  // namespace

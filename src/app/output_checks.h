#ifndef KT2QUOR_APP_OUTPUT_CHECKS_H_
#define KT2QUOR_APP_OUTPUT_CHECKS_H_

#include <string>

#include "app/output_refusals.h"
#include "context/output_report.h"

// The checks that keep the output report from harming anything, in the
// order they are made; the first that applies ends the run:
//   1. the output is the input report, the planet store, the store's
//      temporary file or a KT report: Fail(kOutputOverwritesInput);
//   2. the input report is its game's store or the store's temporary file:
//      Fail(kStoreOverwritesReport);
//   3. the output is an existing file that is no regular file and no folder
//      (a device, a FIFO, a socket, a name Windows keeps for a device):
//      Fail(kOutputNotRegularFile);
//   4. the output could not be made or written: FailIo naming it, with the
//      error making it would give.
// None of them writes anything. They look at the file that the output's
// name leads to (every link followed; a link that leads nowhere as the file
// it would make), found once, by the first of them: that file is the one
// written at the end, so a link put at the name meanwhile changes nothing.

// The file the output's name leads to, and how the converted report is to
// reach it: by a new file that replaces it, or where that cannot be done
// (a folder that takes no new file, an earlier file the system would not
// let be replaced), written in place.
struct OutputTarget {
  std::string file_name;
  OutputReport::Placing placing = OutputReport::Placing::kReplacing;
};

// All four, before the store is opened or built. Returns the file they
// looked at. A refusal's second line (RefusalDetail) names the file meant
// and what to type instead.
OutputTarget CheckOutputBeforeStore(const OutputNames& names);

// 1 and 3 again on the file that CheckOutputBeforeStore found (a link put
// at its name meanwhile followed): just before the output is made (which
// is then 4), and once more just before the converted report takes its
// place.
void CheckOutputAgain(const OutputNames& names, const OutputTarget& target);

#endif  // KT2QUOR_APP_OUTPUT_CHECKS_H_

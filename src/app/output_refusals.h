#ifndef KT2QUOR_APP_OUTPUT_REFUSALS_H_
#define KT2QUOR_APP_OUTPUT_REFUSALS_H_

#include <cstdint>
#include <string>

#include "base/fail.h"

// The line that follows a refusal of the output checks (status 5): the
// file meant, and what the player can type instead.

// What the output would have replaced, or why it cannot be made.
enum class Refused {
  kInput,           // the output is the report being converted
  kStore,           // ... the game's planet store
  kStoreTemporary,  // ... the name the store is built under
  kKtReport,        // ... another KT report
  kReportIsStore,   // the report has its store's name (or the temporary's)
  kDevice,          // the output is a device, a pipe or a socket
  kReservedName,    // the output's name is one Windows keeps for a device
};

// The names as the run has them when it refuses.
struct OutputNames {
  std::string input;   // the report, as given
  std::string output;  // the output's name, as given or made from the report
  std::string store;   // the game's planet store
  bool typed = false;  // the output's name was given, not made
  bool one_of_several = false;  // a report of a command of several
  std::int16_t turn = 0;        // the report's turn
};

// The refusal's second line. With the output's own default name
// (Krell005.rep a KT report saved under the name its conversion takes):
//   "this report's own name is the one its conversion takes (race and
//    turn); give an output name, as in kt2quor Krell005.rep quor005.rep"
StopDetail RefusalDetail(Refused what, const OutputNames& names);

#endif  // KT2QUOR_APP_OUTPUT_REFUSALS_H_

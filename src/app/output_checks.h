#ifndef KT2QUOR_APP_OUTPUT_CHECKS_H_
#define KT2QUOR_APP_OUTPUT_CHECKS_H_

#include <string>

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
// None of them writes anything.

// All four, before the store is opened or built.
void CheckOutputBeforeStore(const std::string& input, const std::string& output,
                            const std::string& store);

// 1 and 3 again, just before the output is made (which is then 4).
void CheckOutputBeforeMaking(const std::string& input,
                             const std::string& output,
                             const std::string& store);

#endif  // KT2QUOR_APP_OUTPUT_CHECKS_H_

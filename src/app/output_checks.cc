#include "app/output_checks.h"

#include "app/report_files.h"
#include "base/fail.h"
#include "base/platform.h"
#include "planets/planet_store.h"

namespace {

void CheckOutputIsNoInput(const std::string& input, const std::string& output,
                          const std::string& store) {
  if (SameFile(output, input) || SameFile(output, store) ||
      SameFile(output, TemporaryStoreName(store)) || IsKtReport(output)) {
    Fail(kOutputOverwritesInput);
  }
}

void CheckOutputIsRegular(const std::string& output) {
  if (KindOfFile(output) == FileKind::kOther || IsReservedDeviceName(output)) {
    Fail(kOutputNotRegularFile, output);
  }
}

}  // namespace

void CheckOutputBeforeStore(const std::string& input, const std::string& output,
                            const std::string& store) {
  CheckOutputIsNoInput(input, output, store);
  // A store built under the report's own name would replace it, and a
  // build reuses a file of its temporary name.
  if (SameFile(store, input) || SameFile(TemporaryStoreName(store), input)) {
    Fail(kStoreOverwritesReport);
  }
  CheckOutputIsRegular(output);
  if (const int error = ErrorOfMaking(output); error != 0) {
    FailIo(output, error);
  }
}

void CheckOutputBeforeMaking(const std::string& input,
                             const std::string& output,
                             const std::string& store) {
  CheckOutputIsNoInput(input, output, store);
  CheckOutputIsRegular(output);
}

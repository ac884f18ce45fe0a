#include "app/output_checks.h"

#include "app/report_files.h"
#include "base/fail.h"
#include "base/platform.h"
#include "planets/planet_store.h"

namespace {

void CheckOutputIsNoInput(const std::string& input, const std::string& file,
                          const std::string& store) {
  if (SameFile(file, input) || SameFile(file, store) ||
      SameFile(file, TemporaryStoreName(store)) || IsKtReport(file)) {
    Fail(kOutputOverwritesInput);
  }
}

void CheckOutputIsRegular(const std::string& output, const std::string& file) {
  if (KindOfFile(file) == FileKind::kOther || IsReservedDeviceName(output) ||
      IsReservedDeviceName(file)) {
    Fail(kOutputNotRegularFile, output);
  }
}

}  // namespace

OutputTarget CheckOutputBeforeStore(const std::string& input,
                                    const std::string& output,
                                    const std::string& store) {
  OutputTarget target;
  target.file_name = FileNameLedTo(output);
  CheckOutputIsNoInput(input, target.file_name, store);
  // A store built under the report's own name would replace it, and a
  // build reuses a file of its temporary name.
  if (SameFile(store, input) || SameFile(TemporaryStoreName(store), input)) {
    Fail(kStoreOverwritesReport);
  }
  CheckOutputIsRegular(output, target.file_name);
  if (const int error = ErrorOfMaking(target.file_name); error != 0) {
    FailIo(output, error);
  }
  if (!CanReplaceByRenaming(target.file_name)) {
    target.placing = OutputReport::Placing::kInPlace;
  }
  return target;
}

void CheckOutputAgain(const std::string& input, const std::string& output,
                      const OutputTarget& target, const std::string& store) {
  // A link put at that file's name meanwhile is judged by where it leads,
  // as the output's name was.
  const std::string file = FileNameLedTo(target.file_name);
  CheckOutputIsNoInput(input, file, store);
  CheckOutputIsRegular(output, file);
}

#include "app/output_checks.h"

#include <optional>

#include "app/report_files.h"
#include "base/fail.h"
#include "base/platform.h"
#include "planets/planet_store.h"

namespace {

// `file` is the one the output's name leads to; an error names the output
// as given.
void CheckOutputIsNoInput(const OutputNames& names, const std::string& file) {
  const std::optional<Refused> refused =
      SameFile(file, names.input)   ? std::optional(Refused::kInput)
      : SameFile(file, names.store) ? std::optional(Refused::kStore)
      : SameFile(file, TemporaryStoreName(names.store))
          ? std::optional(Refused::kStoreTemporary)
      : IsKtReport(file, names.output) ? std::optional(Refused::kKtReport)
                                       : std::nullopt;
  if (refused) {
    Fail(kOutputOverwritesInput, {}, RefusalDetail(*refused, names));
  }
}

void CheckOutputIsRegular(const OutputNames& names, const std::string& file) {
  const std::string& output = names.output;
  if (IsReservedDeviceName(output) || IsReservedDeviceName(file)) {
    Fail(kOutputNotRegularFile, output,
         RefusalDetail(Refused::kReservedName, names));
  }
  if (KindOfFile(file) == FileKind::kOther) {
    Fail(kOutputNotRegularFile, output, RefusalDetail(Refused::kDevice, names));
  }
}

}  // namespace

OutputTarget CheckOutputBeforeStore(const OutputNames& names) {
  OutputTarget target;
  target.file_name = FileNameLedTo(names.output);
  CheckOutputIsNoInput(names, target.file_name);
  // A store built under the report's own name would replace it, and a
  // build reuses a file of its temporary name.
  if (SameFile(names.store, names.input) ||
      SameFile(TemporaryStoreName(names.store), names.input)) {
    Fail(kStoreOverwritesReport, {},
         RefusalDetail(Refused::kReportIsStore, names));
  }
  CheckOutputIsRegular(names, target.file_name);
  if (const int error = ErrorOfMaking(target.file_name); error != 0) {
    FailIo(names.output, error);
  }
  if (!CanReplaceByRenaming(target.file_name)) {
    target.placing = OutputReport::Placing::kInPlace;
  }
  return target;
}

void CheckOutputAgain(const OutputNames& names, const OutputTarget& target) {
  // A link put at that file's name meanwhile is judged by where it leads,
  // as the output's name was.
  const std::string file = FileNameLedTo(target.file_name);
  CheckOutputIsNoInput(names, file);
  CheckOutputIsRegular(names, file);
}

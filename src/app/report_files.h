#ifndef KT2QUOR_APP_REPORT_FILES_H_
#define KT2QUOR_APP_REPORT_FILES_H_

#include <optional>
#include <string>
#include <string_view>

#include "text/input_report.h"

// The whole report `name`. Fail(kReportNotFound) when it cannot be opened,
// or, with `regular_only`, when it is no regular file (a pipe or a device
// can be read only once); its detail line says what is wrong with the name
// and what to do. One larger than kLargestReport (a device or a pipe once
// that much is read) ends the run with FailIo (EFBIG).
InputReport ReadInputReport(const std::string& name, bool regular_only);

// The first line of the file `name`, as a run reads it, when it is a plain
// file; none when it is not one or cannot be opened, never waiting for a
// pipe's writer. Reads its first 4 KiB only. FailIo naming it when the
// read fails.
std::optional<std::string> FirstLineOf(const std::string& name);

// True when `name` is an existing KT report: a regular file of at most
// kLargestReport bytes in which the header line search finds one, unless
// its first line is a converted report's (which is all that is read of
// one); a report in another form (UTF-16 text, quoted-printable mail) is
// searched as read in that form. FailIo naming it (as `shown_name`, the
// name the player gave, where that leads to it through a link) when it
// exists but cannot be read, or when the system cannot tell what has the
// name (a failed status call).
bool IsKtReport(const std::string& name, const std::string& shown_name);
inline bool IsKtReport(const std::string& name) {
  return IsKtReport(name, name);
}

// Ends the run with Fail(kStoreBesideReport) when the report is named with
// a folder part, no file has the store's name here, and that folder holds
// a file of that name: the game's store stands beside the report, and a
// store built here would number the planets anew. Changes nothing.
void CheckStoreNotBesideReport(const std::string& report,
                               const std::string& store);

#endif  // KT2QUOR_APP_REPORT_FILES_H_

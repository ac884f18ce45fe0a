#ifndef KT2QUOR_CONTEXT_RUN_STOP_H_
#define KT2QUOR_CONTEXT_RUN_STOP_H_

#include <functional>
#include <string_view>

#include "base/stop_status.h"

class Console;
struct ReportContext;

// Ends the files of a run that has stopped (Fail, an I/O error, any
// exception): the converted report's own file goes, so that the file of the
// output's name stays as it was (one written in place keeps what was
// written), an opened store keeps the changes made so far, and a store this
// run was building is removed with its temporary file. No failure here is
// reported over the stop's own.
void CloseAfterStop(ReportContext& ctx);

// How kt2quor ends a stop: its lines on `console`'s standard error, a
// detail naming `report` where it names no file, after `clean_up`.
StopEnd ConsoleStopEnd(Console& console, std::string_view report,
                       std::function<void()> clean_up = {});

// Runs `part` of a conversion (StatusOfRun): a stop that escapes it closes
// the run's files, and its lines go to ctx.Console, the detail naming
// ctx.InputName (so that is set first).
int StatusOfReportRun(ReportContext& ctx, const std::function<int()>& part);

#endif  // KT2QUOR_CONTEXT_RUN_STOP_H_

#ifndef KT2QUOR_BASE_STOP_STATUS_H_
#define KT2QUOR_BASE_STOP_STATUS_H_

#include <functional>
#include <string_view>

// Where a run ends: how a stop that escapes it is written, and what is done
// before. The console is a layer above, so the lines go out through
// `error_line`.
struct StopEnd {
  std::string_view program;  // the detail line's first word: "kt2quor"
  // The file a detail line names when the detail names none of its own:
  // the report being converted.
  std::string_view report;
  // Called first on any stop (may be empty): ends the run's files, or
  // writes the banner that a stop outside a run begins with.
  std::function<void()> clean_up;
  // Writes one line, without its end, on standard error.
  std::function<void(std::string_view)> error_line;
};

// Runs `part` and returns its status. Anything that escapes it ends the
// run instead: a RunStop, std::bad_alloc as kOutOfMemory, any other
// std::exception as kInternalError. `end.clean_up` runs, the stop's message
// and then its detail line ("kt2quor: turn005.rep:1234: TEXT", where the
// detail has a text) are written, and the stop's status is returned.
int StatusOfRun(const std::function<int()>& part, const StopEnd& end);

#endif  // KT2QUOR_BASE_STOP_STATUS_H_

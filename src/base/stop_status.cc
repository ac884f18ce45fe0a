#include "base/stop_status.h"

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "base/fail.h"

namespace {

// "PROGRAM: FILE:LINE: TEXT" (":LINE" only where a line of the report is
// meant), the way compilers and grep name a place; "" without a text.
std::string DetailLine(const StopDetail& detail, const StopEnd& end) {
  if (detail.text.empty()) return {};
  std::string line(end.program);
  line += ": ";
  line += ShownName(detail.file.empty() ? end.report
                                        : std::string_view(detail.file));
  if (detail.line > 0) line += ":" + std::to_string(detail.line);
  line += ": ";
  line += detail.text;
  return line;
}

}  // namespace

int StatusOfRun(const std::function<int()>& part, const StopEnd& end) {
  RunStop stop{};
  try {
    return part();
  } catch (RunStop& escaped) {
    stop = std::move(escaped);
  } catch (const std::bad_alloc&) {
    stop = {kOutOfMemory.status, FailMessage(kOutOfMemory), {}};
  } catch (const std::exception& error) {
    // Nothing else is thrown on purpose; should it happen, the run still
    // ends with one line and a failing status rather than a crash.
    stop = {
        kInternalError.status, FailMessage(kInternalError, error.what()), {}};
  }
  if (end.clean_up) end.clean_up();
  end.error_line(stop.message);
  const std::string detail = DetailLine(stop.detail, end);
  if (!detail.empty()) end.error_line(detail);
  return stop.status;
}

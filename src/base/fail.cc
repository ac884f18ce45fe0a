#include "base/fail.h"

#include <cerrno>
#include <cstring>
#include <utility>

std::string FailMessage(const FailCode& code, std::string_view detail) {
  if (code.text.empty()) return "Problem #" + std::to_string(code.status);
  std::string message(code.text);
  if (const std::size_t at = message.find("{}"); at != std::string::npos) {
    message.replace(at, 2, detail);
  }
  return message;
}

void Fail(const FailCode& code, std::string_view detail, StopDetail where) {
  throw RunStop{code.status, FailMessage(code, detail), std::move(where)};
}

std::string DetailLine(const RunStop& stop, std::string_view program,
                       std::string_view report) {
  const StopDetail& detail = stop.detail;
  if (detail.text.empty()) return {};
  std::string line(program);
  line += ": ";
  line += detail.file.empty() ? report : std::string_view(detail.file);
  if (detail.line > 0) line += ":" + std::to_string(detail.line);
  line += ": ";
  line += detail.text;
  return line;
}

void FailIo(const std::string& file_name, int error_number) {
  int status = error_number & 0xFF;
  // A call that failed without an error number must not end as success.
  if (status == 0) status = EIO;
  throw RunStop{status, file_name + ": " + std::strerror(status), {}};
}

/*
 * Turns a reason to stop into a thrown RunStop: Fail words it from a FailCode, FailIo from a
 * system error number.
 */
#include "base/fail.h"

#include <cerrno>
#include <cstring>

std::string FailMessage(const FailCode& code, std::string_view detail) {
  if (code.text.empty()) return "Problem #" + std::to_string(code.status);
  std::string message(code.text);
  // Only the first "{}" is replaced; without one the detail is dropped.
  if (const std::size_t at = message.find("{}"); at != std::string::npos) {
    message.replace(at, 2, detail);
  }
  return message;
}

void Fail(const FailCode& code, std::string_view detail) {
  throw RunStop{code.status, FailMessage(code, detail)};
}

void FailIo(const std::string& file_name, int error_number) {
  int status = error_number & 0xFF;
  // A call that failed without an error number must not end as success.
  if (status == 0) status = EIO;
  throw RunStop{status, file_name + ": " + std::strerror(status)};
}

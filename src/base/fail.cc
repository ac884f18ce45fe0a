/*
 * Turns a reason to stop into the RunStop that ends the run, and builds its texts. Fail starts
 * from a code's fixed text, FailIo from a system error number, to which it adds advice for the
 * cause that CauseOfFailure finds. Names pass through ShownName on their way into a text, either
 * directly or by TypedName.
 */
#include "base/fail.h"

#include <cerrno>
#include <cstring>
#include <utility>

std::string ShownName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (const char c : name) {
    // Plain char may be signed: without the cast, the UTF-8 byte 0xc3 would be negative, fall
    // below 32 and be escaped.
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code != 127) {
      shown += c;
      continue;
    }
    switch (c) {
      case '\n':
        shown += "\\n";
        break;
      case '\t':
        shown += "\\t";
        break;
      case '\r':
        shown += "\\r";
        break;
      default: {
        constexpr char kHex[] = "0123456789abcdef";
        shown += "\\x";
        // The high half comes first, and there are two digits even for small codes: 27 gives 1 and
        // b, 0 gives 00.
        shown += kHex[code >> 4];
        shown += kHex[code & 15];
      }
    }
  }
  return shown;
}

std::string FailMessage(const FailCode& code, std::string_view detail) {
  if (code.text.empty()) return "Problem #" + std::to_string(code.status);
  std::string message(code.text);
  // Only the first "{}" is replaced, and the inserted detail is not searched again, so a name that
  // itself holds "{}" stays whole. A text without "{}" ignores the detail.
  if (const std::size_t at = message.find("{}"); at != std::string::npos) {
    message.replace(at, 2, ShownName(detail));
  }
  return message;
}

void Fail(const FailCode& code, std::string_view detail, StopDetail where) {
  throw RunStop{code.status, FailMessage(code, detail), std::move(where)};
}

void FailIo(const std::string& file_name, int error_number) {
  // Masked to the 8 bits an exit status keeps on POSIX systems: 284 becomes 28, and 256 becomes 0,
  // which the next step turns into EIO.
  int status = error_number & 0xFF;
  // A call that failed without an error number must not end as success.
  if (status == 0) status = EIO;
  // CauseOfFailure gets the name as it is, since an escaped one would lead to another file.
  throw RunStop{
      status, ShownName(file_name) + ": " + std::strerror(status),
      StopDetail{IoFailureAdvice(CauseOfFailure(file_name, status), file_name),
                 0, file_name}};
}

std::string TypedName(std::string_view name) {
  const std::string shown = ShownName(name);
  return name.find(' ') == std::string_view::npos ? shown : "\"" + shown + "\"";
}

std::string IoFailureAdvice(FailureCause cause, const std::string& file_name) {
  switch (cause) {
    case FailureCause::kMissingFolder:
      return "the folder it would be in does not exist; make that folder "
             "first, or give a name in a folder that exists";
    case FailureCause::kMissingDrive:
      // Told only of a name that begins with its drive.
      return "there is no drive " +
             ShownName(file_name.substr(0, file_name.find(':') + 1)) +
             " on this computer; give a name on a drive that exists";
    case FailureCause::kInUse:
      return "open in another program: close it and run again";
    case FailureCause::kReadOnlyFile:
      return "read-only; make it writable (" +
             std::string(WritableCommandStart()) + TypedName(file_name) +
             ") and run again";
    case FailureCause::kReadOnlyFolder:
      return "its folder cannot be written (it is read-only, or not yours); "
             "convert in a folder you may write in";
    case FailureCause::kNoPermission:
      return "no permission to use it; ask its owner for that, or work on a "
             "copy of your own";
    case FailureCause::kNotKnown:
      break;
  }
  return "";
}

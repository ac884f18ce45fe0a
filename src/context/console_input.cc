#include "context/console_input.h"

#include <cerrno>

#include "base/fail.h"
#include "base/platform.h"

namespace {

// A byte or key as read, or the end of the run when the read failed.
int Checked(int read) {
  if (read == kConsoleReadFailed) FailIo(kStandardInputName, errno);
  return read;
}

}  // namespace

int StandardConsoleInput::ReadKey() { return Checked(ReadConsoleKey()); }

int StandardConsoleInput::ReadByte() { return Checked(ReadConsoleByte()); }

int ScriptedConsoleInput::ReadByte() {
  if (next_ >= bytes_.size()) {
    if (error_ != 0) FailIo(kStandardInputName, error_);
    return -1;
  }
  return static_cast<unsigned char>(bytes_[next_++]);
}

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

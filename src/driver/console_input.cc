/*
 * Console input comes from the platform's read functions or from a stored run of bytes.
 */
#include "driver/console_input.h"

#include "driver/platform.h"

int StandardConsoleInput::ReadKey() { return ReadConsoleKey(); }

int StandardConsoleInput::ReadByte() { return ReadConsoleByte(); }

int ScriptedConsoleInput::ReadByte() {
  if (next_ >= bytes_.size()) return -1;
  // The cast keeps byte 0xFF at 255, distinct from the -1 at the end.
  return static_cast<unsigned char>(bytes_[next_++]);
}

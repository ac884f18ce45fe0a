#include "context/console_input.h"

#include "base/platform.h"

int StandardConsoleInput::ReadKey() { return ReadConsoleKey(); }

int StandardConsoleInput::ReadByte() { return ReadConsoleByte(); }

int ScriptedConsoleInput::ReadByte() {
  if (next_ >= bytes_.size()) return -1;
  return static_cast<unsigned char>(bytes_[next_++]);
}

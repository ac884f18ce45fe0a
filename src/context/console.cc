#include "context/console.h"

void Console::Write(std::string_view text) {
  out_ << text;
  out_.flush();
}

void Console::WriteLine(std::string_view text) {
  out_ << text << '\n';
  out_.flush();
}

void Console::ErrorLine(std::string_view text) {
  out_.flush();
  err_ << text << '\n';
  err_.flush();
}

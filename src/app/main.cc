#include <iostream>
#include <string>
#include <vector>

#include "app/run.h"
#include "base/platform.h"
#include "context/console_input.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  StandardConsoleInput console_input;
  RunOptions options;
  if (StandardOutputIsFile()) options.console_output = ConsoleOutput::kFile;
  return RunConverter(args, std::cout, std::cerr, console_input, options);
}

/*
 * Hands the command line, the two text streams and what it finds out about the console to
 * RunConverter, whose result becomes the exit status.
 */
#include <string>
#include <vector>

#include "app/command.h"
#include "base/platform.h"
#include "context/console_input.h"

int main(int argc, char** argv) {
  PrepareStandardStreams();
  const std::vector<std::string> args = CommandLineArguments(argc, argv);
  StandardConsoleInput console_input;
  RunOptions options;
  // Otherwise the default, kTerminalOrPipe, stays.
  if (StandardOutputIsFile()) options.console_output = ConsoleOutput::kFile;
  options.alone_on_console = IsAloneOnConsole();
  return RunConverter(args, ConsoleTextOut(), ConsoleTextErr(), console_input,
                      options);
}

#ifndef KT2QUOR_APP_COMMAND_H_
#define KT2QUOR_APP_COMMAND_H_

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "context/console.h"
#include "context/console_input.h"

// The command: options and help, and the reports named, each converted as
// a run of its own (run.h), in the order of their turns when there are
// several, with what the player must know at its end.

struct RunOptions {
  // The planet draw of the groups section; empty gives the clock-seeded
  // generator of a real run. Takes n, gives a number from 0 to n - 1.
  std::function<std::int32_t(std::int32_t)> draw_planet;
  // Where `out` goes: a terminal or a pipe is written by a thread of its
  // own, so that a slow one holds up the run no more than a file does.
  ConsoleOutput console_output = ConsoleOutput::kTerminalOrPipe;
  // The process is alone on a console the system made for it (started
  // from the Windows desktop): it works in the first report's folder and
  // waits for a key at the end (IsAloneOnConsole in a real run).
  bool alone_on_console = false;
};

// The whole command in the current directory: `args` are the command
// line's parameters (without the program name): one report and perhaps
// its output's name, several reports, or an option. Returns the exit
// status: 0 when every report named was converted. Never calls exit().
int RunConverter(const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err, ConsoleInput& console_input,
                 const RunOptions& options = {});

#endif  // KT2QUOR_APP_COMMAND_H_

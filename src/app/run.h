#ifndef KT2QUOR_APP_RUN_H_
#define KT2QUOR_APP_RUN_H_

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "context/console.h"
#include "context/console_input.h"

struct RunOptions {
  // The planet draw of the groups section; empty gives the clock-seeded
  // generator of a real run. Takes n, gives a number from 0 to n - 1.
  std::function<std::int32_t(std::int32_t)> draw_planet;
  // Where `out` goes: a terminal or a pipe is written by a thread of its
  // own, so that a slow one holds up the run no more than a file does.
  ConsoleOutput console_output = ConsoleOutput::kTerminalOrPipe;
};

// One whole conversion in the current directory: `args` are the command
// line's parameters (without the program name). Returns the exit status:
// 0 when the report was converted. Never calls exit().
int RunConverter(const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err, ConsoleInput& console_input,
                 const RunOptions& options = {});

#endif  // KT2QUOR_APP_RUN_H_

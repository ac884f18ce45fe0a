#ifndef KT2QUOR_APP_RUN_H_
#define KT2QUOR_APP_RUN_H_

#include <cstdint>
#include <functional>
#include <optional>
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

// What a conversion tells the command of the store it converted against:
// whether the store was there before the run, and the newest turn it had
// seen as it was opened.
struct ConvertedReport {
  std::string store_name;
  bool store_existed = false;
  std::optional<std::int16_t> newest_turn_seen;
  std::int16_t turn = 0;
};

// A run's exit status, and what it converted (nothing unless it is 0).
struct ReportRun {
  int status = 0;
  std::optional<ConvertedReport> converted;
};

// One conversion, as `kt2quor ARGS` converts one report: its banner, its
// console lines, its stop.
ReportRun ConvertReport(const std::vector<std::string>& args, Console& console,
                        ConsoleInput& console_input, const RunOptions& options);

// What the start of a report tells a command of several: a report this
// converter wrote, or the turn of a KT report.
struct ReportStart {
  bool is_converted = false;
  std::int16_t turn = 0;
};

// Reads the report `name` as a run reads it, up to its header line, and
// throws the RunStop that the run would stop with; a file that is no
// regular file is not found. `parameters` are the command line's.
ReportStart ReadReportStart(const std::string& name,
                            const std::vector<std::string>& parameters,
                            Console& console, ConsoleInput& console_input);

// The two banner lines that begin every run.
void WriteBanner(Console& console);

#endif  // KT2QUOR_APP_RUN_H_

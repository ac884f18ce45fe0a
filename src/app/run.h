#ifndef KT2QUOR_APP_RUN_H_
#define KT2QUOR_APP_RUN_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "context/console.h"
#include "context/console_input.h"

// What a conversion tells the command: the report (its name as given) and
// its turn, the store it converted against, and for a report older than
// that store's newest turn, which left the store as it was, that turn.
struct ConvertedReport {
  std::string report_name;
  std::int16_t turn = 0;
  std::string store_name;
  std::optional<std::int16_t> store_left_at_turn;
};

// A run's exit status, and what it converted (nothing unless it is 0).
struct ReportRun {
  int status = 0;
  std::optional<ConvertedReport> converted;
};

// The groups section's planet draw: takes n, gives a number from 0 to
// n - 1. Empty: the generator of a real run, seeded from the clock.
using PlanetDraw = std::function<std::int32_t(std::int32_t)>;

// One conversion, as `kt2quor INPUT [OUTPUT]` converts one report: its
// banner, its console lines, its stop. An empty `output_name` is the
// default name; an empty `input_name` ends it with the usage line. A report
// `read_before` (in a command of several) is read again as it was then:
// only a plain file, never waiting for a pipe put at its name meanwhile.
ReportRun ConvertReport(const std::string& input_name,
                        const std::string& output_name, Console& console,
                        ConsoleInput& console_input,
                        const PlanetDraw& draw_planet,
                        bool read_before = false);

// What the start of a report tells a command of several: a report this
// converter wrote, or the turn, race and game of a KT report.
struct ReportStart {
  bool is_converted = false;
  // Of a KT report, from its header line.
  std::int16_t turn = 0;
  std::string race = {};
  std::string game = {};
};

// Reads the report `name` as a run reads it, up to its header line, and
// throws the RunStop that the run would stop with; a file that is no
// regular file is not found.
ReportStart ReadReportStart(const std::string& name, Console& console,
                            ConsoleInput& console_input);

// The two banner lines that begin every run.
void WriteBanner(Console& console);

#endif  // KT2QUOR_APP_RUN_H_

#ifndef KT2QUOR_CONTEXT_REPORT_CONTEXT_H_
#define KT2QUOR_CONTEXT_REPORT_CONTEXT_H_

#include <cstdint>
#include <functional>
#include <string>

#include "context/console.h"
#include "context/console_input.h"
#include "context/list_row_planets.h"
#include "context/output_report.h"
#include "context/progress.h"
#include "planets/planet_store.h"
#include "text/input_report.h"

// The values that one run shares between the driver, the planet store and
// the section writers. It starts zeroed: numbers 0, texts empty, flags off;
// several sections print those start values when the report is silent.
struct ReportContext {
  ReportContext(::Console& console, ::ConsoleInput& console_input)
      : Console(console), ConsoleInput(console_input), Progress(console) {}

  // The user's console, and each phase's line of progress on it.
  ::Console& Console;
  ::ConsoleInput& ConsoleInput;
  ::Progress Progress;

  // The three files.
  ::InputReport InputReport;
  ::OutputReport OutputReport;
  ::PlanetStore PlanetStore;

  // Names from the command line and the report's header line.
  std::string InputName;
  std::string OutputName;
  std::string RaceName;
  std::string GameName;
  std::string StoreName;  // GameName + ".mkt", made safe as a file name
  bool NFlag = false;

  // The turn and the counts that the header prints.
  std::int16_t Turn = 0;
  std::int16_t SpaceSize = 0;
  std::int16_t MapSize = 0;
  std::int16_t PlanetCount = 0;
  std::int16_t PlayerCount = 0;

  // The planet of each planet list row: the map check or the build fills
  // it, the planets section reads it.
  ::ListRowPlanets ListRowPlanets;

  // The planet draw of the groups section: SeedDraw reseeds from the clock,
  // DrawPlanet(n) gives a whole number from 0 to n - 1 (0 for n <= 0). Tests
  // set both to fixed functions.
  std::function<void()> SeedDraw;
  std::function<std::int32_t(std::int32_t)> DrawPlanet;
};

#endif  // KT2QUOR_CONTEXT_REPORT_CONTEXT_H_

#ifndef KT2QUOR_TESTS_SECTION_FIXTURE_H_
#define KT2QUOR_TESTS_SECTION_FIXTURE_H_

#include <functional>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console_testing.h"
#include "context/report_context.h"
#include "planets/planet_record.h"
#include "store_testing.h"

// Runs one part of a conversion (a section writer, CheckMap, ...) on a
// report given as text, in a scratch folder of its own, and gives back what
// it wrote. The context starts as a run's does; `setup` may set fields (Turn,
// RaceName, PlanetCount, ...) before the part runs. When `store` is given,
// the planet store "test.mkt" is created from those records and opened.
struct PartRun {
  std::string output;   // the output report's bytes
  std::string console;  // standard output's bytes
  std::string errors;   // standard error's bytes
  int status = 0;       // 0, or the status the part stopped the run with
  std::vector<PlanetRecord> store;  // the store's records afterwards
  std::string store_bytes;          // and its file's bytes
  // The folder's files once the run has closed its files, or stopped.
  std::set<std::string> files;
  // The console input that the part left unread.
  std::string console_unread;
};

struct PartSetup {
  std::string report;               // the input report's bytes
  std::vector<PlanetRecord> store;  // empty: no store
  std::string console_input;        // what the user types
  int console_error = 0;            // a read after console_input fails with it
  std::function<void(ReportContext&)> setup;
  // Lines to read before the part runs, as an earlier section would have.
  int skip_lines = 0;
};

PartRun RunPart(const PartSetup& setup,
                const std::function<void(ReportContext&)>& part);

// The given lines, each followed by CR LF, as reports read and written
// hold them.
std::string Lines(std::initializer_list<std::string_view> lines);

#endif  // KT2QUOR_TESTS_SECTION_FIXTURE_H_

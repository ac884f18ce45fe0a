#ifndef KT2QUOR_TESTS_SECTION_FIXTURE_H_
#define KT2QUOR_TESTS_SECTION_FIXTURE_H_

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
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
  // The line the input report gives next, where the part left it.
  std::string next_line;
  // The spinner's count afterwards.
  std::int32_t spin_count = 0;
};

// Every field has an initializer, so that a designated initializer may
// leave it out.
struct PartSetup {
  std::string report = {};               // the input report's bytes
  std::vector<PlanetRecord> store = {};  // empty: no store
  std::string console_input = {};        // what the user types
  int console_error = 0;  // a read after console_input fails with it
  std::function<void(ReportContext&)> setup = {};
  // Lines to read before the part runs, as an earlier section would have.
  int skip_lines = 0;
};

PartRun RunPart(const PartSetup& setup,
                const std::function<void(ReportContext&)>& part);

// What a part is expected to leave; a field left unset is not checked.
// (Every field has an initializer, as in PartSetup.) Unset errors expect
// nothing on standard error from a part that went through, and "Problem
// #<status>" as the first line from one that stopped the run (the detail
// line after it is left to the end-to-end cases).
struct PartWant {
  int status = 0;
  std::optional<std::string> output = std::nullopt;
  std::optional<std::string> console = std::nullopt;
  std::optional<std::string> errors = std::nullopt;
  std::optional<std::string> next_line = std::nullopt;
  std::optional<std::string> store_bytes = std::nullopt;
};

// Checks `run` against `want`; every failure names the case `name`.
void ExpectPartRun(std::string_view name, const PartWant& want,
                   const PartRun& run);

// The given lines, each followed by CR LF, as reports read and written
// hold them.
std::string Lines(std::initializer_list<std::string_view> lines);

#endif  // KT2QUOR_TESTS_SECTION_FIXTURE_H_

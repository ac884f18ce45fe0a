#ifndef KT2QUOR_TESTS_E2E_CASE_RUNNER_H_
#define KT2QUOR_TESTS_E2E_CASE_RUNNER_H_

// Runs end-to-end cases through whole conversions, in-process (through
// RunConverter), and gathers what it found; no test framework, so that the
// GoogleTest runner and the plain e2e_runner share it.
//
// A case folder holds one run, or numbered step folders 1, 2, ... that run
// one after another in the same scratch folder (a game converted turn by
// turn). A run's folder holds:
//   args    the command line's parameters, one per line (absent: none)
//   stdin   the console input (absent: none)
//   in/     files put into the scratch folder before the run; a file
//           NAME.mkt.dump is put there as the planet store NAME.mkt
//   out/    files expected in the scratch folder after the run, byte for
//           byte; NAME.mkt.dump is compared with the dump of NAME.mkt
//   stdout  the exact bytes of standard output
//   stderr  the exact bytes of standard error (absent: empty)
//   stdout.windows, stderr.windows, status.windows
//           the same on Windows, where the names the program makes up
//           (./NAME hints, the help's examples) and the options that begin
//           with "/" are its own (absent: as above)
//   status  the exit status (absent: 0)
// After the run the scratch folder must hold exactly the files put in so
// far and those of out/, the ones not in out/ unchanged: each holds the
// very bytes it held before the run (a planet store too, whose out/ dump
// an earlier step gave). The groups
// section's planet draw gives 0, 1, 2, ... (each modulo n) in a run.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "context/console.h"

// One check of a case, in the order the runs made them. A comparison holds
// both texts and fails when they differ; any other check is recorded only
// when it failed, and `what` says how.
struct CaseCheck {
  std::string what;  // "NAME/STEP: stdout", "NAME/STEP: missing file X"
  bool is_comparison = false;
  std::string expected;
  std::string actual;

  bool Failed() const { return !is_comparison || expected != actual; }
};

struct CaseResult {
  std::vector<CaseCheck> checks;

  bool Passed() const;
};

// One conversion of a case and what it must leave.
struct CaseStep {
  std::string name;  // "NAME/STEP", in front of every check's description
  std::vector<std::string> args;
  std::string console_input;
  // Files put into the scratch folder first (as in/ above); empty: none.
  std::filesystem::path inputs;
  // The folder with stdout, stderr and status.
  std::filesystem::path console;
  // The files expected afterwards (as out/ above), leaving out the names in
  // `not_files`; empty: none.
  std::filesystem::path outputs;
  std::set<std::string> not_files;
};

struct CaseOptions {
  // The planet draw of a real run (clock-seeded) instead of 0, 1, 2, ...
  bool clock_seeded_draw = false;
  // Applied to an expected and the actual output report before they are
  // compared.
  std::function<std::string(const std::string&)> mask_report;
  // Where standard output goes, as the run is told: with the console's
  // writer thread, or to a file without it.
  ConsoleOutput console_output = ConsoleOutput::kTerminalOrPipe;
};

// Runs the steps one after another in a fresh scratch folder under the
// system's temporary folder, which it removes afterwards. Leaves the
// current directory as it found it.
CaseResult RunSteps(const std::vector<CaseStep>& steps,
                    const CaseOptions& options = {});

// The case folders under `root`, by name in byte order; none when `root`
// does not exist.
std::vector<std::string> CaseNames(const std::filesystem::path& root);

// The case folder `root`/`name` run as its layout above says.
CaseResult RunCase(const std::filesystem::path& root, const std::string& name,
                   const CaseOptions& options = {});

#endif  // KT2QUOR_TESTS_E2E_CASE_RUNNER_H_

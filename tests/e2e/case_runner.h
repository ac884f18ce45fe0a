#ifndef KT2QUOR_TESTS_E2E_CASE_RUNNER_H_
#define KT2QUOR_TESTS_E2E_CASE_RUNNER_H_

// Runs one end-to-end case folder through whole conversions, in-process
// (through RunConverter), and gathers what it found; no test framework, so
// that the GoogleTest runner and the plain e2e_runner share it.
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
//   status  the exit status (absent: 0)
// After the run the scratch folder must hold exactly the files put in so
// far and those of out/, the ones not in out/ unchanged. The groups
// section's planet draw gives 0, 1, 2, ... (each modulo n) in a run.

#include <filesystem>
#include <string>
#include <vector>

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

// The case folders under `root`, by name in byte order; none when `root`
// does not exist.
std::vector<std::string> CaseNames(const std::filesystem::path& root);

// Runs the case folder `root`/`name` in a fresh scratch folder under the
// system's temporary folder, which it removes afterwards. Leaves the
// current directory as it found it.
CaseResult RunCase(const std::filesystem::path& root, const std::string& name);

#endif  // KT2QUOR_TESTS_E2E_CASE_RUNNER_H_

/*
 * Runs each step of a case in one shared scratch folder and compares the console texts, the exit
 * status and the folder with what the case expects. The expected folder is a map from relative
 * path to content that grows from step to step: inputs are entered before a run, outputs after it,
 * and nothing is taken out again. Findings are appended to one CaseResult, and a failed check does
 * not stop the steps that follow.
 */
#include "e2e/case_runner.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "base/platform.h"
#include "command_fixture.h"
#include "planets/store_dump.h"
#include "store_testing.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// Each line is one parameter as it stands, blanks included; an empty line gives an empty
// parameter, while the newline after the last line adds none.
std::vector<std::string> ReadArgs(const fs::path& path) {
  std::vector<std::string> args;
  if (!fs::exists(path)) return args;
  std::istringstream lines(ReadBytes(path));
  std::string line;
  while (std::getline(lines, line)) args.push_back(line);
  return args;
}

// A case's console text as this system writes it: the usage line names
// the program's file, kt2quor.exe on Windows.
std::string AsThisSystemWritesIt(std::string text) {
  const std::string usage = "USAGE kt2quor ";
  const std::string here =
      "USAGE kt2quor" + std::string(ExecutableSuffix()) + " ";
  // The search goes on behind the replacement. With an empty suffix the new text equals the old
  // one, and searching from the same place again would never end.
  for (std::size_t at = text.find(usage); at != std::string::npos;
       at = text.find(usage, at + here.size())) {
    text.replace(at, usage.size(), here);
  }
  return text;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() &&
         s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Recorded whether or not the texts agree; CaseCheck::Failed tells them apart later, so a passed
// comparison stays in the result.
void Compare(CaseResult& result, std::string what, std::string expected,
             std::string actual) {
  result.checks.push_back(
      CaseCheck{std::move(what), true, std::move(expected), std::move(actual)});
}

// The false marks this as no comparison, which makes Failed() true although both texts are empty
// and equal.
void AddFailure(CaseResult& result, std::string what) {
  result.checks.push_back(CaseCheck{std::move(what), false, "", ""});
}

// What the scratch folder must hold: per relative path, the expected bytes
// or, for a planet store, its expected dump.
struct ExpectedFile {
  // At most one of the two flags is set. For a directory the content stays empty and is not looked
  // at; for a store dump it is the dump's text, not the store's bytes.
  bool is_store_dump = false;
  bool is_directory = false;
  std::string content;
};
using ExpectedFolder = std::map<std::string, ExpectedFile>;

// Turns "duo.mkt.dump" into "duo.mkt". The name must end in ".dump": the callers test for
// ".mkt.dump" first, and for a name under five characters the subtraction would wrap around.
std::string StoreNameOfDump(const std::string& dump_name) {
  return dump_name.substr(0, dump_name.size() - std::string(".dump").size());
}

// Puts in/ into the scratch folder and records it as expected.
void PlaceInputs(const fs::path& in, const fs::path& scratch,
                 ExpectedFolder& expected) {
  if (in.empty() || !fs::exists(in)) return;
  // The iterator gives a folder before what lies in it, so the folder exists in the scratch folder
  // by the time its files are written. An input with the name of an earlier file replaces both
  // that file and its expected entry.
  for (const auto& entry : fs::recursive_directory_iterator(in)) {
    std::string rel = fs::relative(entry.path(), in).generic_string();
    if (entry.is_directory()) {
      fs::create_directories(scratch / rel);
      expected[rel] = ExpectedFile{false, true, ""};
      continue;
    }
    std::string bytes = ReadBytes(entry.path());
    if (EndsWith(rel, ".mkt.dump")) {
      rel = StoreNameOfDump(rel);
      bytes = UndumpPlanetStore(bytes);
    }
    WriteBytes(scratch / rel, bytes);
    // A store placed from a dump is expected by its bytes, not as a dump, so it must stay
    // identical until some step's out/ names it.
    expected[rel] = ExpectedFile{false, false, bytes};
  }
}

void RecordOutputs(const fs::path& out, const std::set<std::string>& not_files,
                   ExpectedFolder& expected) {
  if (out.empty() || !fs::exists(out)) return;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    std::string rel = fs::relative(entry.path(), out).generic_string();
    // The names are matched as they stand in out/, so a store is left out by its NAME.mkt.dump.
    // Leaving out a folder does not leave out the files in it, which come up as entries of their
    // own.
    if (not_files.count(rel)) continue;
    if (entry.is_directory()) {
      expected[rel] = ExpectedFile{false, true, ""};
    } else if (EndsWith(rel, ".mkt.dump")) {
      // Replaces the entry the store may have from in/ or an earlier step; from here on it is
      // compared by its dump.
      expected[StoreNameOfDump(rel)] =
          ExpectedFile{true, false, ReadBytes(entry.path())};
    } else {
      expected[rel] = ExpectedFile{false, false, ReadBytes(entry.path())};
    }
  }
}

// Checks both ways: first for paths in the scratch folder that nothing expects, then for expected
// paths that are missing or differ. As entries are not erased, a file that a run deletes is told
// as missing.
void CompareFolder(const fs::path& scratch, const ExpectedFolder& expected,
                   const std::string& step, const CaseOptions& options,
                   CaseResult& result) {
  std::map<std::string, bool> actual;  // path -> is directory
  for (const auto& entry : fs::recursive_directory_iterator(scratch)) {
    actual[fs::relative(entry.path(), scratch).generic_string()] =
        entry.is_directory();
  }
  for (const auto& [rel, is_dir] : actual) {
    if (!expected.count(rel))
      AddFailure(result, step + ": unexpected file " + rel);
  }
  for (const auto& [rel, want] : expected) {
    auto found = actual.find(rel);
    if (found == actual.end()) {
      AddFailure(result, step + ": missing file " + rel);
      continue;
    }
    if (want.is_directory) {
      if (!found->second)
        AddFailure(result, step + ": " + rel + " is no folder");
      continue;
    }
    std::string bytes = ReadBytes(scratch / rel);
    if (want.is_store_dump) {
      std::string dump;
      if (!DumpPlanetStore(bytes, dump)) {
        AddFailure(result, step + ": " + rel + " is no planet store");
      }
      // Made even after a failed dump, so that the result also holds the expected dump beside
      // whatever the failed call left in `dump`.
      Compare(result, step + ": store " + rel, want.content, dump);
    } else if (options.mask_report && EndsWith(rel, ".rep")) {
      // The mask goes over both sides, so what it hides cannot make them differ; without a mask a
      // report is compared byte for byte like other files.
      Compare(result, step + ": file " + rel, options.mask_report(want.content),
              options.mask_report(bytes));
    } else {
      Compare(result, step + ": file " + rel, want.content, bytes);
    }
  }
}

// Every file of the folder (no folder) with its bytes.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_directory()) continue;
    files[fs::relative(entry.path(), folder).generic_string()] =
        ReadBytes(entry.path());
  }
  return files;
}

// The files that a step's out/ names (a store by its NAME.mkt.dump).
std::set<std::string> NamedOutputs(const fs::path& out,
                                   const std::set<std::string>& not_files) {
  std::set<std::string> names;
  if (out.empty() || !fs::exists(out)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    const std::string rel = fs::relative(entry.path(), out).generic_string();
    if (entry.is_directory() || not_files.count(rel)) continue;
    names.insert(EndsWith(rel, ".mkt.dump") ? StoreNameOfDump(rel) : rel);
  }
  return names;
}

// A file that the run was not to change has its bytes of before the run,
// a planet store too.
void CompareUnchanged(const std::map<std::string, std::string>& before,
                      const std::set<std::string>& changed,
                      const fs::path& scratch, const std::string& step,
                      CaseResult& result) {
  // Adds a check only for a difference. This goes further than CompareFolder for a store that an
  // earlier step's out/ gave: there only its dump is compared, here its bytes as well.
  for (const auto& [rel, bytes] : before) {
    if (changed.count(rel)) continue;
    if (!fs::exists(scratch / rel)) continue;  // told as a missing file
    const std::string after = ReadBytes(scratch / rel);
    if (after != bytes) {
      Compare(result, step + ": bytes of " + rel + " as before the run", bytes,
              after);
    }
  }
}

// The file `name` of a step's console, or on Windows its NAME.windows
// where the case has one: the names the program makes up (./NAME hints,
// the help's examples) and the options that begin with "/" are Windows'
// own.
fs::path ConsoleFile(const fs::path& console, const std::string& name) {
  const fs::path own = console / (name + ".windows");
  return !ExecutableSuffix().empty() && fs::exists(own) ? own : console / name;
}

std::string ExpectedStatus(const fs::path& console) {
  const fs::path file = ConsoleFile(console, "status");
  if (!fs::exists(file)) return "0";
  std::string status = ReadBytes(file);
  // The status is compared as text with std::to_string, so the newline that ends the file has to
  // go: "4\n" becomes "4".
  while (!status.empty() &&
         std::isspace(static_cast<unsigned char>(status.back()))) {
    status.pop_back();
  }
  return status;
}

std::string BytesIfThere(const fs::path& path) {
  return fs::exists(path) ? ReadBytes(path) : "";
}

// The expected console stream `stream` ("stdout" or "stderr") of a step.
// A Windows variant is written as Windows writes it, its usage line too.
std::string ExpectedConsole(const fs::path& console,
                            const std::string& stream) {
  const fs::path file = ConsoleFile(console, stream);
  // ConsoleFile returns a name with this extension only where the variant exists, so it can be
  // read without asking again.
  if (file.extension() == ".windows") return ReadBytes(file);
  return AsThisSystemWritesIt(BytesIfThere(file));
}

void RunStep(const CaseStep& step, const CaseOptions& options,
             const fs::path& scratch, ExpectedFolder& expected,
             CaseResult& result) {
  PlaceInputs(step.inputs, scratch, expected);
  // Taken after the inputs are placed and before the run, so that placing an input does not count
  // as a change made by the run.
  const std::map<std::string, std::string> before = FolderBytes(scratch);
  RunOptions run_options;
  // Set anew for each step, so the draws of one run do not carry on into the next. With
  // clock_seeded_draw the member keeps its default.
  if (!options.clock_seeded_draw) run_options.draw_planet = FixedPlanetDraw();
  run_options.console_output = options.console_output;
  const CommandRun run = RunWholeCommand({.args = step.args,
                                          .console_input = step.console_input,
                                          .options = run_options,
                                          .folder = scratch});

  Compare(result, step.name + ": exit status", ExpectedStatus(step.console),
          std::to_string(run.status));
  Compare(result, step.name + ": stdout",
          ExpectedConsole(step.console, "stdout"), run.out);
  Compare(result, step.name + ": stderr",
          ExpectedConsole(step.console, "stderr"), run.err);
  // Must come before CompareFolder, which would otherwise hold the run's new files to be
  // unexpected and compare changed ones with their old content.
  RecordOutputs(step.outputs, step.not_files, expected);
  CompareFolder(scratch, expected, step.name, options, result);
  CompareUnchanged(before, NamedOutputs(step.outputs, step.not_files), scratch,
                   step.name, result);
}

// The steps of a case folder: the folder itself, or its folders 1, 2, ...
std::vector<CaseStep> StepsOf(const fs::path& case_dir,
                              const std::string& name) {
  std::vector<fs::path> folders;
  // Once a folder 1 exists, the case folder itself is no step. The numbers must follow each other
  // without a gap: with 1, 2 and 4 only the first two are run.
  if (!fs::exists(case_dir / "1")) folders.push_back(case_dir);
  for (int n = 1; fs::exists(case_dir / std::to_string(n)); ++n) {
    folders.push_back(case_dir / std::to_string(n));
  }
  std::vector<CaseStep> steps;
  for (const fs::path& folder : folders) {
    CaseStep step;
    // A case without numbered folders gets its own name twice, as in "NAME/NAME"; a numbered one
    // gives "NAME/2".
    step.name = name + "/" + folder.filename().string();
    step.args = ReadArgs(folder / "args");
    step.console_input = BytesIfThere(folder / "stdin");
    step.inputs = folder / "in";
    step.console = folder;
    step.outputs = folder / "out";
    steps.push_back(step);
  }
  return steps;
}

// A new empty folder under the system's temporary folder; empty when none
// could be made.
fs::path MakeScratchFolder() {
  std::error_code error;
  const fs::path temp = fs::temp_directory_path(error);
  if (error) return {};
  std::mt19937_64 names(static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder = temp / ("kt2quor-e2e-" + std::to_string(names()));
    // create_directory returns false for a folder that is already there, so a name in use leads to
    // another attempt instead of sharing that folder; after 100 attempts the empty path tells the
    // caller.
    if (fs::create_directory(folder, error)) return folder;
  }
  return {};
}

}  // namespace

bool CaseResult::Passed() const {
  // A result without checks counts as passed, which is why RunSteps records a failure when it has
  // no scratch folder.
  return std::none_of(checks.begin(), checks.end(),
                      [](const CaseCheck& check) { return check.Failed(); });
}

std::vector<std::string> CaseNames(const fs::path& root) {
  std::vector<std::string> names;
  if (!fs::exists(root)) return names;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order; sorting gives the same order on every run.
  std::sort(names.begin(), names.end());
  return names;
}

CaseResult RunSteps(const std::vector<CaseStep>& steps,
                    const CaseOptions& options) {
  CaseResult result;
  const fs::path scratch = MakeScratchFolder();
  if (scratch.empty()) {
    AddFailure(result, "no scratch folder could be made");
    return result;
  }
  ExpectedFolder expected;
  for (const CaseStep& step : steps) {
    RunStep(step, options, scratch, expected, result);
  }
  std::error_code error;
  // With the error code given, a folder that cannot be removed neither throws nor changes the
  // result.
  fs::remove_all(scratch, error);
  return result;
}

CaseResult RunCase(const fs::path& root, const std::string& name,
                   const CaseOptions& options) {
  return RunSteps(StepsOf(root / name, name), options);
}

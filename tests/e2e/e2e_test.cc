// Runs every case folder under tests/e2e/cases through a whole conversion.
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

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "driver/console_input.h"
#include "driver/run.h"
#include "planets/store_dump.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::vector<std::string> ReadArgs(const fs::path& path) {
  std::vector<std::string> args;
  if (!fs::exists(path)) return args;
  std::istringstream lines(ReadFile(path));
  std::string line;
  while (std::getline(lines, line)) args.push_back(line);
  return args;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() &&
         s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// What the scratch folder must hold: per relative path, the expected bytes
// or, for a planet store, its expected dump.
struct ExpectedFile {
  bool is_store_dump = false;
  bool is_directory = false;
  std::string content;
};
using ExpectedFolder = std::map<std::string, ExpectedFile>;

std::string StoreNameOfDump(const std::string& dump_name) {
  return dump_name.substr(0, dump_name.size() - std::string(".dump").size());
}

// Puts in/ into the scratch folder and records it as expected.
void PlaceInputs(const fs::path& in, const fs::path& scratch,
                 ExpectedFolder& expected) {
  if (!fs::exists(in)) return;
  for (const auto& entry : fs::recursive_directory_iterator(in)) {
    std::string rel = fs::relative(entry.path(), in).generic_string();
    if (entry.is_directory()) {
      fs::create_directories(scratch / rel);
      expected[rel] = ExpectedFile{false, true, ""};
      continue;
    }
    std::string bytes = ReadFile(entry.path());
    if (EndsWith(rel, ".mkt.dump")) {
      rel = StoreNameOfDump(rel);
      bytes = UndumpPlanetStore(bytes);
    }
    WriteFile(scratch / rel, bytes);
    expected[rel] = ExpectedFile{false, false, bytes};
  }
}

void RecordOutputs(const fs::path& out, ExpectedFolder& expected) {
  if (!fs::exists(out)) return;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    std::string rel = fs::relative(entry.path(), out).generic_string();
    if (entry.is_directory()) {
      expected[rel] = ExpectedFile{false, true, ""};
    } else if (EndsWith(rel, ".mkt.dump")) {
      expected[StoreNameOfDump(rel)] =
          ExpectedFile{true, false, ReadFile(entry.path())};
    } else {
      expected[rel] = ExpectedFile{false, false, ReadFile(entry.path())};
    }
  }
}

void CompareFolder(const fs::path& scratch, const ExpectedFolder& expected,
                   const std::string& step) {
  std::map<std::string, bool> actual;  // path -> is directory
  for (const auto& entry : fs::recursive_directory_iterator(scratch)) {
    actual[fs::relative(entry.path(), scratch).generic_string()] =
        entry.is_directory();
  }
  for (const auto& [rel, is_dir] : actual) {
    EXPECT_TRUE(expected.count(rel)) << step << ": unexpected file " << rel;
  }
  for (const auto& [rel, want] : expected) {
    auto found = actual.find(rel);
    if (found == actual.end()) {
      ADD_FAILURE() << step << ": missing file " << rel;
      continue;
    }
    if (want.is_directory) {
      EXPECT_TRUE(found->second) << step << ": " << rel << " is no folder";
      continue;
    }
    std::string bytes = ReadFile(scratch / rel);
    if (want.is_store_dump) {
      std::string dump;
      EXPECT_TRUE(DumpPlanetStore(bytes, dump)) << step << ": " << rel;
      EXPECT_EQ(want.content, dump) << step << ": store " << rel;
    } else {
      EXPECT_EQ(want.content, bytes) << step << ": file " << rel;
    }
  }
}

void RunStep(const fs::path& step_dir, const fs::path& scratch,
             ExpectedFolder& expected, const std::string& step) {
  PlaceInputs(step_dir / "in", scratch, expected);
  std::vector<std::string> args = ReadArgs(step_dir / "args");
  std::string stdin_bytes;
  if (fs::exists(step_dir / "stdin")) stdin_bytes = ReadFile(step_dir / "stdin");
  ScriptedConsoleInput console_input(stdin_bytes);
  std::int32_t draws = 0;
  RunOptions options;
  options.draw_planet = [&draws](std::int32_t n) {
    const std::int32_t k = draws++;
    return n <= 0 ? 0 : k % n;
  };
  std::ostringstream out;
  std::ostringstream err;
  const fs::path home = fs::current_path();
  fs::current_path(scratch);
  const int status = RunConverter(args, out, err, console_input, options);
  fs::current_path(home);

  std::string want_status = "0";
  if (fs::exists(step_dir / "status")) {
    want_status = ReadFile(step_dir / "status");
    while (!want_status.empty() && std::isspace(static_cast<unsigned char>(want_status.back()))) want_status.pop_back();
  }
  EXPECT_EQ(want_status, std::to_string(status)) << step << ": exit status";
  EXPECT_EQ(ReadFile(step_dir / "stdout"), out.str()) << step << ": stdout";
  std::string want_err;
  if (fs::exists(step_dir / "stderr")) want_err = ReadFile(step_dir / "stderr");
  EXPECT_EQ(want_err, err.str()) << step << ": stderr";
  RecordOutputs(step_dir / "out", expected);
  CompareFolder(scratch, expected, step);
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  const fs::path root = KT2QUOR_E2E_CASES;
  if (!fs::exists(root)) return names;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<fs::path> StepsOf(const fs::path& case_dir) {
  if (!fs::exists(case_dir / "1")) return {case_dir};
  std::vector<fs::path> steps;
  for (int n = 1; fs::exists(case_dir / std::to_string(n)); ++n) {
    steps.push_back(case_dir / std::to_string(n));
  }
  return steps;
}

class EndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, Case) {
  const fs::path case_dir = fs::path(KT2QUOR_E2E_CASES) / GetParam();
  std::string scratch_template =
      (fs::temp_directory_path() / "kt2quor-e2e-XXXXXX").string();
  ASSERT_NE(mkdtemp(scratch_template.data()), nullptr);
  const fs::path scratch = scratch_template;
  ExpectedFolder expected;
  for (const fs::path& step : StepsOf(case_dir)) {
    RunStep(step, scratch, expected, GetParam() + "/" + step.filename().string());
  }
  fs::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, testing::ValuesIn(CaseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EndToEnd);

}  // namespace

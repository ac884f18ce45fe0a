// Converts the example game of examples/game turn by turn, as a player
// would: every report is put into one fresh folder, then turn000.rep,
// turn001.rep, ... are converted one after the other, the planet store
// living on between them. After step k (the k-th report) the folder must
// hold what examples/expected/k/ says:
//   stdout, stderr (absent: empty), status   the console and exit status
//   NAME.mkt.dump                            the planet store NAME.mkt
//   any other file                           a file of that name, bytes
// and nothing else besides the reports and what earlier steps made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.h"
#include "context/console_input.h"
#include "planets/store_dump.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path& ExamplesFolder() {
  // The cases folder is <source>/tests/e2e/cases.
  static const fs::path folder =
      fs::path(KT2QUOR_E2E_CASES).parent_path().parent_path().parent_path() /
      "examples";
  return folder;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() &&
         s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<fs::path> GameReports() {
  std::vector<fs::path> reports;
  for (const auto& entry : fs::directory_iterator(ExamplesFolder() / "game")) {
    if (entry.path().extension() == ".rep") reports.push_back(entry.path());
  }
  std::sort(reports.begin(), reports.end());
  return reports;
}

// A folder's files by name: their bytes, or for a planet store its dump.
using Files = std::map<std::string, std::string>;

Files ReadFolder(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    std::string bytes = ReadBytes(entry.path());
    if (EndsWith(name, ".mkt")) {
      std::string dump;
      if (!DumpPlanetStore(bytes, dump)) dump = "(no planet store)";
      name += ".dump";
      bytes = dump;
    }
    files[name] = bytes;
  }
  return files;
}

struct Step {
  int status = 0;
  std::string out;
  std::string err;
  Files folder;  // the scratch folder after the step
};

// Converts every report of the game in a fresh scratch folder. A fixed draw
// gives the k-th planet draw of a run k mod n; otherwise the run draws as a
// real one does.
std::vector<Step> ConvertGame(bool fixed_draw) {
  const std::vector<fs::path> reports = GameReports();
  ScratchFolder folder;  // the current directory from here on
  const fs::path& scratch = folder.path();
  for (const fs::path& report : reports) {
    fs::copy_file(report, scratch / report.filename());
  }
  std::vector<Step> steps;
  for (const fs::path& report : reports) {
    RunOptions options;
    if (fixed_draw) options.draw_planet = FixedPlanetDraw();
    ScriptedConsoleInput no_typing("");
    std::ostringstream out;
    std::ostringstream err;
    Step step;
    step.status = RunConverter({report.filename().string()}, out, err,
                               no_typing, options);
    step.out = out.str();
    step.err = err.str();
    step.folder = ReadFolder(scratch);
    steps.push_back(step);
  }
  return steps;
}

// What examples/expected/<step> holds for the scratch folder after that step.
struct Expected {
  std::string status = "0";
  std::string out;
  std::string err;
  Files files;
};

Expected ReadExpected(int step) {
  const fs::path folder = ExamplesFolder() / "expected" / std::to_string(step);
  Expected expected;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::string bytes = ReadBytes(entry.path());
    if (name == "status") {
      expected.status = bytes.substr(0, bytes.find_first_of("\r\n"));
    } else if (name == "stdout") {
      expected.out = bytes;
    } else if (name == "stderr") {
      expected.err = bytes;
    } else {
      expected.files[name] = bytes;
    }
  }
  return expected;
}

// The files the folder must hold after `step`: the reports, unchanged, and
// every file the steps up to it expect, as the latest of them has it.
Files ExpectedFolder(int step) {
  Files files;
  for (const fs::path& report : GameReports()) {
    files[report.filename().string()] = ReadBytes(report);
  }
  for (int k = 1; k <= step; ++k) {
    for (const auto& [name, bytes] : ReadExpected(k).files) files[name] = bytes;
  }
  return files;
}

using Mask = std::function<std::string(const std::string&)>;

void ExpectFolder(const Files& want, const Files& have, int step,
                  const Mask& mask) {
  for (const auto& [name, bytes] : have) {
    EXPECT_TRUE(want.count(name)) << "step " << step << ": unexpected " << name;
  }
  for (const auto& [name, bytes] : want) {
    auto found = have.find(name);
    if (found == have.end()) {
      ADD_FAILURE() << "step " << step << ": missing " << name;
      continue;
    }
    EXPECT_EQ(mask(bytes), mask(found->second))
        << "step " << step << ": " << name;
  }
}

TEST(ExampleGame, EveryTurnConvertsAsWorkedOut) {
  const std::vector<Step> steps = ConvertGame(true);
  ASSERT_GE(steps.size(), 4u) << "the game has a turn-0 and three later turns";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const int step = static_cast<int>(i) + 1;
    const Expected want = ReadExpected(step);
    EXPECT_EQ(want.status, std::to_string(steps[i].status))
        << "step " << step << ": exit status";
    EXPECT_EQ(want.out, steps[i].out) << "step " << step << ": stdout";
    EXPECT_EQ(want.err, steps[i].err) << "step " << step << ": stderr";
    ExpectFolder(ExpectedFolder(step), steps[i].folder, step,
                 [](const std::string& s) { return s; });
  }
}

// The owner's group rows in space carry a drawn planet "#N" in their F
// column (the 11th field: words 1 to 10 are each followed by one blank).
// Checks that every such N lies within 1..planets and masks it as "#N", so
// that two conversions can be compared apart from their draws.
class DrawMask {
 public:
  explicit DrawMask(int planets) : planets_(planets) {}

  std::string operator()(const std::string& report) {
    static const std::string kOwnerHeader =
        "G  #  T \t    D  W  S  C\tT\tQ  D\t\t    F\t\t\t    R\t   P\t  M  L";
    std::string masked;
    bool in_owner_table = false;
    std::size_t start = 0;
    while (start < report.size()) {
      std::size_t end = report.find("\r\n", start);
      end = end == std::string::npos ? report.size() : end + 2;
      std::string line = report.substr(start, end - start);
      start = end;
      std::string text = line.substr(0, line.find("\r\n"));
      if (text == kOwnerHeader) {
        in_owner_table = true;
      } else if (text.empty()) {
        in_owner_table = false;
      } else if (in_owner_table && EndsWith(text, " In_Space")) {
        line = MaskRow(text) + "\r\n";
      }
      masked += line;
    }
    return masked;
  }

  int numbers_seen() const { return numbers_seen_; }

 private:
  std::string MaskRow(const std::string& row) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t blank; (blank = row.find(' ', from)) != std::string::npos;
         from = blank + 1) {
      fields.push_back(row.substr(from, blank - from));
    }
    fields.push_back(row.substr(from));
    if (fields.size() <= 10) return row;
    std::string& f = fields[10];
    if (f.size() < 2 || f[0] != '#' ||
        !std::all_of(f.begin() + 1, f.end(),
                     [](unsigned char c) { return std::isdigit(c); })) {
      return row;
    }
    const int n = std::stoi(f.substr(1));
    EXPECT_TRUE(n >= 1 && n <= planets_)
        << "drawn planet out of range: " << row;
    ++numbers_seen_;
    f = "#N";
    std::string masked = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i) masked += " " + fields[i];
    return masked;
  }

  int planets_;
  int numbers_seen_ = 0;
};

TEST(ExampleGame, ClockSeededDrawChangesOnlyTheDrawnPlanets) {
  const std::vector<Step> steps = ConvertGame(false);
  ASSERT_GE(steps.size(), 4u);
  DrawMask mask(12);  // the game's planet count
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const int step = static_cast<int>(i) + 1;
    const Expected want = ReadExpected(step);
    EXPECT_EQ(want.status, std::to_string(steps[i].status)) << "step " << step;
    EXPECT_EQ(want.out, steps[i].out) << "step " << step << ": stdout";
    EXPECT_EQ(want.err, steps[i].err) << "step " << step << ": stderr";
    ExpectFolder(ExpectedFolder(step), steps[i].folder, step,
                 [&mask](const std::string& s) { return mask(s); });
  }
  // Each drawn number was masked once in the expected and once in the
  // actual report; the game has some.
  EXPECT_GT(mask.numbers_seen(), 0);
}

}  // namespace

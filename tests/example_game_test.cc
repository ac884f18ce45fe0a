// Converts the example game of examples/game turn by turn, as a player
// would: every report is put into one fresh folder, then turn000.rep,
// turn001.rep, ... are converted one after the other, the planet store
// living on between them. After each report's step the folder must hold
// what examples/expected/ says in the folder named after that report
// (examples/expected/turn002/ for turn002.rep):
//   stdout, stderr (absent: empty), status   the console and exit status
//   NAME.mkt.dump                            the planet store NAME.mkt
//   any other file                           a file of that name, bytes
// and nothing else besides the reports and what earlier steps made.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "drawn_planets.h"
#include "e2e/case_runner.h"
#include "e2e/expect_case.h"

namespace fs = std::filesystem;

namespace {

const fs::path& ExamplesFolder() {
  // The cases folder is <source>/tests/e2e/cases.
  static const fs::path folder =
      fs::path(KT2QUOR_E2E_CASES).parent_path().parent_path().parent_path() /
      "examples";
  return folder;
}

// One step per report of the game, in turn order; the first puts every
// report into the folder.
std::vector<CaseStep> GameSteps() {
  std::vector<std::string> reports;
  for (const auto& entry : fs::directory_iterator(ExamplesFolder() / "game")) {
    if (entry.path().extension() == ".rep") {
      reports.push_back(entry.path().filename().string());
    }
  }
  std::sort(reports.begin(), reports.end());
  std::vector<CaseStep> steps;
  for (const std::string& report : reports) {
    CaseStep step;
    const std::string turn = fs::path(report).stem().string();
    step.name = "example/" + turn;
    step.args = {report};
    if (steps.empty()) step.inputs = ExamplesFolder() / "game";
    step.console = step.outputs = ExamplesFolder() / "expected" / turn;
    step.not_files = {"stdout", "stderr", "status"};
    steps.push_back(step);
  }
  return steps;
}

TEST(ExampleGame, EveryTurnConvertsAsWorkedOut) {
  const std::vector<CaseStep> steps = GameSteps();
  ASSERT_GE(steps.size(), 4u) << "the game has a turn-0 and three later turns";
  ExpectCasePassed(RunSteps(steps));
}

// A real run draws the planets of the owner's groups in space from the
// clock; apart from them it gives the worked-out results, and every drawn
// number is one of the game's planets.
TEST(ExampleGame, ClockSeededDrawChangesOnlyTheDrawnPlanets) {
  constexpr int kPlanetCount = 12;
  const std::vector<CaseStep> steps = GameSteps();
  ASSERT_GE(steps.size(), 4u);
  int masked = 0;
  CaseOptions options;
  options.clock_seeded_draw = true;
  options.mask_report = [&masked](const std::string& report) {
    const MaskedReport m = MaskDrawnPlanets(report, kPlanetCount);
    for (const std::string& row : m.out_of_range) {
      ADD_FAILURE() << "drawn planet out of range: " << row;
    }
    masked += m.masked;
    return m.text;
  };
  ExpectCasePassed(RunSteps(steps, options));
  // The expected and the actual reports were masked; the game has some.
  EXPECT_GT(masked, 0);
}

}  // namespace

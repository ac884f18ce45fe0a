// A whole run that asks the user, with the console's writer thread (a
// terminal or a pipe) and without it (standard output sent to a file): the
// same bytes, and at each read of the console input every byte written
// before it is out, the question included.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "context/console.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// A turn-3 report with no store beside it: the build asks for a key and
// the space size. The case folder holds what is typed and what is shown.
const fs::path kCase =
    fs::path(KT2QUOR_E2E_CASES) / "store_built_from_later_turn";

struct AskingRun {
  CommandRun command;
  std::vector<std::string> shown_at_reads;
};

AskingRun RunAsking(ConsoleOutput output) {
  ScratchFolder scratch;
  fs::copy_file(kCase / "in" / "kt003.rep", "kt003.rep");
  AskingRun run;
  // The console has flushed before the run waits for the user, so no
  // writer is busy with standard output then.
  run.command = RunWholeCommand(
      {.args = {"kt003.rep"},
       .console_input = ReadBytes(kCase / "stdin"),
       .options = {.draw_planet = FixedPlanetDraw(), .console_output = output},
       .at_each_read = [&](const std::string& shown) {
         run.shown_at_reads.push_back(shown);
       }});
  return run;
}

// The text up to and including `end`, its first occurrence in `text`.
std::string Through(const std::string& text, const std::string& end) {
  const std::size_t at = text.find(end);
  return at == std::string::npos ? "" : text.substr(0, at + end.size());
}

TEST(ConsoleOutputOfARun, EachQuestionIsShownBeforeTheRunWaits) {
  const std::string shown = ReadBytes(kCase / "stdout");
  const std::string key_question = Through(shown, "press ESC\n");
  const std::string size_question = Through(shown, "orvane size: ");
  ASSERT_NE("", key_question);
  ASSERT_NE("", size_question);
  for (const ConsoleOutput output :
       {ConsoleOutput::kTerminalOrPipe, ConsoleOutput::kFile}) {
    const char* what =
        output == ConsoleOutput::kFile ? "to a file" : "to a terminal";
    const AskingRun run = RunAsking(output);
    EXPECT_EQ(0, run.command.status) << what << ": " << run.command.err;
    EXPECT_EQ(shown, run.command.out) << what;
    // The key, then the bytes of the answer line "40\n".
    ASSERT_EQ(4u, run.shown_at_reads.size()) << what;
    EXPECT_EQ(key_question, run.shown_at_reads[0]) << what;
    for (std::size_t read = 1; read < run.shown_at_reads.size(); ++read) {
      EXPECT_EQ(size_question, run.shown_at_reads[read]) << what;
    }
  }
}

}  // namespace

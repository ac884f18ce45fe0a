// A command of several reports reads each twice: once to learn its turn,
// and again when its turn comes to be converted. A report that another
// program replaces meanwhile by a pipe is not waited for at its second
// read: it is not found, as it would have been at the first, and the
// command ends there instead of hanging. POSIX only (a FIFO).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "command_fixture.h"
#include "small_report.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

const std::string kLists =
    "Mutants Planets\r\n\r\nN X Y S P I R P $ M C\r\n"
    "Home 5 5 10 100 20 3 p8 10 0 5\r\n\r\n";

TEST(SecondRead, ANamedReportReplacedByAPipeIsNotWaitedFor) {
  ScratchFolder scratch;
  WriteBytes("turn1.rep", SmallReport("pipe", 1, 1, 40, kLists));
  WriteBytes("turn2.rep", SmallReport("pipe", 2, 1, 40, kLists));
  // The build asks only once the command has read every report: a pipe is
  // put in place of turn2.rep then, and the questions answered (a key,
  // then the size 40).
  // The folder as the first report's run alone leaves it.
  std::map<std::string, std::string> expected;
  {
    ScratchFolder alone;
    WriteBytes("turn1.rep", SmallReport("pipe", 1, 1, 40, kLists));
    ASSERT_EQ(0,
              RunWholeCommand({.args = {"turn1.rep"}, .console_input = "y40\n"})
                  .status);
    expected = Contents();
  }
  expected["turn2.rep"] = "<special file>";
  bool swapped = false;
  const CommandRun run =
      RunWholeCommand({.args = {"turn1.rep", "turn2.rep"},
                       .console_input = "y40\n",
                       .at_each_read = [&](const std::string&) {
                         if (swapped) return;
                         swapped = true;
                         fs::remove("turn2.rep");
                         mkfifo("turn2.rep", 0600);
                       }});
  EXPECT_EQ(2, run.status) << run.err;
  EXPECT_NE(std::string::npos,
            run.out.find("All done, result in Mutan001.rep"));
  EXPECT_NE(std::string::npos, run.err.find("File not found\n"));
  EXPECT_NE(std::string::npos, run.err.find("Left unconverted: turn2.rep\n"));
  EXPECT_TRUE(fs::is_fifo("turn2.rep"));
  EXPECT_EQ(expected, Contents());
}

}  // namespace

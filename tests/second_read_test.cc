// A command of several reports reads each twice: once to learn its turn,
// and again when its turn comes to be converted. A report that another
// program replaces meanwhile by a pipe is not waited for at its second
// read: it is not found, as it would have been at the first, and the
// command ends there instead of hanging. POSIX only (a FIFO).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/command.h"
#include "context/console_input.h"
#include "small_report.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

const std::string kLists =
    "Mutants Planets\r\n\r\nN X Y S P I R P $ M C\r\n"
    "Home 5 5 10 100 20 3 p8 10 0 5\r\n\r\n";

// Answers the build's questions (a key, then the size 40), after putting
// a pipe in place of the report `swapped`: the build asks only once the
// command has read every report.
class SwappingConsoleInput : public ConsoleInput {
 public:
  explicit SwappingConsoleInput(std::string swapped)
      : swapped_(std::move(swapped)) {}
  int ReadKey() override {
    fs::remove(swapped_);
    mkfifo(swapped_.c_str(), 0600);
    return 'y';
  }
  int ReadByte() override {
    if (typed_ == answer_.size()) return -1;
    return static_cast<unsigned char>(answer_[typed_++]);
  }

 private:
  std::string swapped_;
  std::string answer_ = "40\n";
  std::size_t typed_ = 0;
};

TEST(SecondRead, ANamedReportReplacedByAPipeIsNotWaitedFor) {
  ScratchFolder scratch;
  WriteBytes("turn1.rep", SmallReport("pipe", 1, 1, 40, kLists));
  WriteBytes("turn2.rep", SmallReport("pipe", 2, 1, 40, kLists));
  SwappingConsoleInput console_input("turn2.rep");
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      RunConverter({"turn1.rep", "turn2.rep"}, out, err, console_input);
  EXPECT_EQ(2, status) << err.str();
  EXPECT_NE(std::string::npos,
            out.str().find("All done, result in Mutan001.rep"));
  EXPECT_NE(std::string::npos, err.str().find("File not found\n"));
  EXPECT_NE(std::string::npos, err.str().find("Left unconverted: turn2.rep\n"));
  EXPECT_TRUE(fs::is_fifo("turn2.rep"));
  EXPECT_FALSE(fs::exists("Mutan002.rep"));
}

}  // namespace

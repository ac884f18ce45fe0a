// The converted report reaches its file whole or not at all: written to a
// file of its own, it takes the output's name only when put in place, and
// a run that stops first leaves the earlier file as it was and no file of
// its own. Written in place (where the folder allows no replacement), a
// stop leaves it as far as its finished lines went.

#include "context/output_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include "base/fail.h"
#include "stop_testing.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

using Placing = OutputReport::Placing;

const std::string kEarlier = "the earlier report\r\n";

std::map<std::string, std::string> Files() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(".")) {
    files[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  return files;
}

// Two lines and one begun, then the report's end: put in place, or
// stopped. A line begun and not finished is never written.
void WriteAndEnd(Placing placing, bool put_in_place) {
  OutputReport report;
  report.Create("out.rep", "out.rep", placing);
  report.WriteLine("one");
  report.WriteLine(2, ' ', "two");
  report.Append("and a line not finished");
  if (put_in_place) {
    report.Finish();
    report.PutInPlace();
  } else {
    report.Stop();
  }
}

TEST(OutputReport, ReplacesTheEarlierFileOnlyWhenPutInPlace) {
  struct Row {
    const char* what;
    Placing placing;
    bool earlier;
    bool put_in_place;
    std::map<std::string, std::string> files;
  };
  const Row rows[] = {
      {"replacing, put in place",
       Placing::kReplacing,
       true,
       true,
       {{"out.rep", "one\r\n2 two\r\n"}}},
      {"replacing, stopped",
       Placing::kReplacing,
       true,
       false,
       {{"out.rep", kEarlier}}},
      {"replacing a missing file, stopped",
       Placing::kReplacing,
       false,
       false,
       {}},
      {"in place, put in place",
       Placing::kInPlace,
       true,
       true,
       {{"out.rep", "one\r\n2 two\r\n"}}},
      {"in place, stopped",
       Placing::kInPlace,
       true,
       false,
       {{"out.rep", "one\r\n2 two\r\n"}}},
  };
  for (const Row& row : rows) {
    ScratchFolder scratch;
    if (row.earlier) WriteBytes("out.rep", kEarlier);
    WriteAndEnd(row.placing, row.put_in_place);
    EXPECT_EQ(row.files, Files()) << row.what;
  }
}

TEST(OutputReport, TheNewFileHasTheEarlierOnesPermissionBits) {
  ScratchFolder scratch;
  WriteBytes("out.rep", kEarlier);
  fs::permissions("out.rep", fs::perms(0604));
  WriteAndEnd(Placing::kReplacing, true);
  struct stat info;
  ASSERT_EQ(0, stat("out.rep", &info));
  EXPECT_EQ(0604u, info.st_mode & 0777);
}

// An error names the output as the player gave it, never the file made for
// it.
TEST(OutputReport, AnErrorNamesTheOutputAsGiven) {
  ScratchFolder scratch;
  OutputReport report;
  const RunStop stop = StopOf([&] {
    report.Create("given.rep", "missing/given.rep", Placing::kReplacing);
  });
  EXPECT_EQ(ENOENT, stop.status);
  EXPECT_EQ("given.rep: No such file or directory", stop.message);
  EXPECT_TRUE(Files().empty());
}

}  // namespace

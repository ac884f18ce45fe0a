// The file an output name leads to, and whether it can be replaced by a
// rename or must be written in place: a folder that takes no new file, or
// a sticky folder holding another owner's file, is written in place. The
// rights are tried as an ordinary user (nobody) in a child process, since
// the superuser may rename anything.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/platform.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

TEST(FileNameLedTo, FollowsEveryLinkToTheFileItWouldWrite) {
  ScratchFolder scratch;
  const std::string here = fs::current_path().string();
  fs::create_directory("sub");
  WriteBytes("sub/old.rep", "earlier");
  fs::create_symlink("sub/old.rep", "a.rep");
  fs::create_symlink("a.rep", "b.rep");
  fs::create_symlink("../made.rep", "sub/dangling.rep");
  struct Row {
    const char* name;
    std::string led_to;
  } const rows[] = {
      {"plain.rep", here + "/plain.rep"},
      {"b.rep", here + "/sub/old.rep"},
      {"./sub/../a.rep", here + "/sub/old.rep"},
      {"sub/dangling.rep", here + "/made.rep"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.led_to, FileNameLedTo(row.name)) << row.name;
  }
}

// Runs `check` as the user nobody in a child process; its exit status.
int AsNobody(bool (*check)()) {
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(check() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CanReplaceByRenaming, WritesInPlaceWhereARenameWouldBeRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to make the files";
  ScratchFolder scratch;
  const fs::path scratch_home = fs::current_path();
  // A folder that the user nobody can reach: under the system's temporary
  // folder, which everyone may pass.
  std::string reachable =
      (fs::temp_directory_path() / "kt2quor-rights-XXXXXX").string();
  ASSERT_NE(nullptr, mkdtemp(reachable.data()));
  fs::permissions(reachable, fs::perms(0755));
  fs::current_path(reachable);
  for (const char* folder : {"open", "sticky", "closed"}) {
    fs::create_directory(folder);
    WriteBytes(std::string(folder) + "/out.rep", "earlier");
    fs::permissions(std::string(folder) + "/out.rep", fs::perms(0666));
  }
  fs::permissions("open", fs::perms(0777));
  fs::permissions("sticky", fs::perms(01777));  // the root's file in it
  fs::permissions("closed", fs::perms(0555));   // a writable file in it
  EXPECT_EQ(1, AsNobody([] { return CanReplaceByRenaming("open/out.rep"); }));
  EXPECT_EQ(1, AsNobody([] { return CanReplaceByRenaming("open/new.rep"); }));
  EXPECT_EQ(1, AsNobody([] { return CanReplaceByRenaming("sticky/new.rep"); }));
  EXPECT_EQ(0, AsNobody([] { return CanReplaceByRenaming("sticky/out.rep"); }));
  EXPECT_EQ(0, AsNobody([] { return CanReplaceByRenaming("closed/out.rep"); }));
  // The superuser may.
  EXPECT_TRUE(CanReplaceByRenaming("sticky/out.rep"));
  fs::current_path(scratch_home);
  fs::remove_all(reachable);
}

}  // namespace

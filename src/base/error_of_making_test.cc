// ErrorOfMaking tells what making an output file would give, and makes
// nothing: no file is left, and an existing one keeps its bytes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "base/platform.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.insert(fs::relative(entry.path(), folder).generic_string());
  }
  return names;
}

TEST(ErrorOfMaking, TellsTheErrorAndMakesNothing) {
  ScratchFolder scratch;
  WriteBytes("old.rep", "the earlier report");
  fs::create_directory("out");
  fs::create_symlink("target.rep", "dangling.rep");
  fs::create_symlink("missing/target.rep", "dangling_into_nothing.rep");
  fs::create_symlink("old.rep", "link_to_old.rep");
  const std::set<std::string> before = NamesIn(scratch.path());
  struct Case {
    const char* name;
    int error;
  };
  const Case cases[] = {
      {"new.rep", 0},
      {"out/new.rep", 0},
      {"old.rep", 0},
      {"link_to_old.rep", 0},
      // A link that leads nowhere makes its target, here in this folder.
      {"dangling.rep", 0},
      {"dangling_into_nothing.rep", ENOENT},
      {"missing/new.rep", ENOENT},
      {"out", EISDIR},
      {"new/", EISDIR},
      {"old.rep/new.rep", ENOTDIR},
      {"/proc/no/such/new.rep", ENOENT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error, ErrorOfMaking(c.name)) << "name " << c.name;
  }
  EXPECT_EQ(ENAMETOOLONG, ErrorOfMaking(std::string(300, 'x') + ".rep"));
  EXPECT_EQ(before, NamesIn(scratch.path()));
  EXPECT_EQ("the earlier report", ReadBytes("old.rep"));
}

// Permissions bind only a user other than root.
TEST(ErrorOfMaking, TellsAReadOnlyFileOrFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes whatever it may not";
  ScratchFolder scratch;
  WriteBytes("locked.rep", "kept");
  fs::permissions("locked.rep", fs::perms::owner_read);
  fs::create_directory("shut");
  fs::permissions("shut", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(EACCES, ErrorOfMaking("locked.rep"));
  EXPECT_EQ(EACCES, ErrorOfMaking("shut/new.rep"));
  fs::permissions("shut", fs::perms::owner_all);
  EXPECT_EQ("kept", ReadBytes("locked.rep"));
  EXPECT_TRUE(fs::is_empty("shut"));
}

}  // namespace

// What the system tells of a failure, looked at again; the read-only and
// permission causes, which bind only a user other than root, are tried
// by whole conversions (tests/bad_inputs_test.cc).
TEST(CauseOfFailure, TellsAMissingFolder) {
  ScratchFolder scratch;
  fs::create_directory("out");
  WriteBytes("old.rep", "the earlier report");
  struct Case {
    const char* name;
    int error;
    FailureCause cause;
  };
  const Case cases[] = {
      {"missing/new.rep", ENOENT, FailureCause::kMissingFolder},
      {"out/missing/new.rep", ENOENT, FailureCause::kMissingFolder},
      {"out/new.rep", ENOENT, FailureCause::kNotKnown},
      {"new.rep", ENOENT, FailureCause::kNotKnown},
      {"old.rep", EROFS, FailureCause::kReadOnlyFolder},
      {"old.rep", EIO, FailureCause::kNotKnown},
      {"old.rep", ENOSPC, FailureCause::kNotKnown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cause, CauseOfFailure(c.name, c.error))
        << c.name << " " << c.error;
  }
}

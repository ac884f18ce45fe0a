#include "base/platform.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "test_files.h"

namespace {

// A plain file opened for the store takes bytes as they are (no line end
// translation), and a sync writes them out.
TEST(OpenPlainFile, TakesBytesAsTheyAre) {
  ScratchFolder scratch;
  std::FILE* file = OpenPlainFile("store.tmp");
  ASSERT_NE(file, nullptr);
  const char bytes[] = "a\r\nb\n\x1a" "c";
  ASSERT_EQ(std::fwrite(bytes, 1, sizeof bytes - 1, file), sizeof bytes - 1);
  EXPECT_TRUE(SyncFile(file));
  std::fclose(file);
  EXPECT_EQ(ReadBytes("store.tmp"), std::string(bytes, sizeof bytes - 1));
}

}  // namespace

// The lock belongs to the open file: a second open is refused while the
// first holds it, also under the name the file has taken meanwhile, and
// the lock goes with the close.
TEST(LockFile, OneHolderAtATimeUnderEveryName) {
  ScratchFolder scratch;
  std::FILE* holder = OpenPlainFile("store.tmp");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(LockFile(holder), FileLock::kTaken);
  EXPECT_EQ(NamingOf(holder, "store.tmp"), FileNaming::kOnlyName);
  std::FILE* other = std::fopen("store.tmp", "r+b");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(LockFile(other), FileLock::kHeldElsewhere);
  std::fclose(other);

  ASSERT_TRUE(RenameWithoutReplacing("store.tmp", "store"));
  EXPECT_EQ(NamingOf(holder, "store.tmp"), FileNaming::kNotItsName);
  EXPECT_EQ(NamingOf(holder, "store"), FileNaming::kOnlyName);
  std::filesystem::create_hard_link("store", "second");
  EXPECT_EQ(NamingOf(holder, "second"), FileNaming::kOneOfItsNames);
  other = std::fopen("second", "r+b");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(LockFile(other), FileLock::kHeldElsewhere);
  std::fclose(holder);
  EXPECT_EQ(LockFile(other), FileLock::kTaken);
  std::fclose(other);
}

// Whatever has the new name stays as it is: a file, a folder, a link that
// leads nowhere.
TEST(RenameWithoutReplacing, NeverReplacesWhatIsThere) {
  ScratchFolder scratch;
  WriteBytes("from", "new");
  WriteBytes("file", "old");
  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("nowhere", "link");
  for (const char* taken : {"file", "folder", "link"}) {
    errno = 0;
    EXPECT_FALSE(RenameWithoutReplacing("from", taken)) << "name " << taken;
    EXPECT_EQ(errno, EEXIST) << "name " << taken;
  }
  EXPECT_EQ(ReadBytes("from"), "new");
  EXPECT_EQ(ReadBytes("file"), "old");
  EXPECT_TRUE(std::filesystem::is_directory("folder"));
  EXPECT_TRUE(std::filesystem::is_symlink("link"));
}

#include "base/platform.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "test_files.h"

namespace {

// The new file takes bytes as they are (no line end translation), and a
// name that is taken, by a file or a folder, is refused without touching it.
TEST(CreateNewFile, CreatesOnlyWhatIsNotThere) {
  ScratchFolder scratch;
  std::FILE* file = CreateNewFile("store.tmp");
  ASSERT_NE(file, nullptr);
  const char bytes[] = "a\r\nb\n\x1a" "c";
  ASSERT_EQ(std::fwrite(bytes, 1, sizeof bytes - 1, file), sizeof bytes - 1);
  EXPECT_TRUE(SyncFile(file));
  std::fclose(file);
  EXPECT_EQ(ReadBytes("store.tmp"), std::string(bytes, sizeof bytes - 1));

  std::filesystem::create_directory("folder.tmp");
  for (const char* taken : {"store.tmp", "folder.tmp"}) {
    errno = 0;
    EXPECT_EQ(CreateNewFile(taken), nullptr) << "name " << taken;
    EXPECT_EQ(errno, EEXIST) << "name " << taken;
  }
  EXPECT_EQ(ReadBytes("store.tmp"), std::string(bytes, sizeof bytes - 1));
}

}  // namespace

#include "base/platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "base/large_block.h"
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

// Buffers about the sizes where a large block starts and where its length
// is rounded to whole huge pages: every byte can be written and keeps its
// value through growth, copy and move.
TEST(LargeBlock, HoldsEveryByteOfBuffersOfEverySize) {
  constexpr std::size_t kHuge = std::size_t{2} << 20;
  for (const std::size_t size :
       {kLargeBlockBytes - 1, kLargeBlockBytes, kLargeBlockBytes + 1, kHuge - 1,
        kHuge, kHuge + 1, 3 * kHuge + 12345}) {
    LargeBytes bytes;
    for (std::size_t i = 0; i < size; ++i) {
      bytes.push_back(static_cast<char>(i * 7 + i / 4093));
    }
    const LargeBytes copy = bytes;
    const LargeBytes moved = std::move(bytes);
    ASSERT_EQ(moved.size(), size);
    EXPECT_EQ(copy, moved) << size;
    EXPECT_EQ(moved.back(),
              static_cast<char>((size - 1) * 7 + (size - 1) / 4093));
    LargeVector<std::uint64_t> numbers(size / 8, 1);
    numbers.back() = 2;
    EXPECT_EQ(numbers.front() + numbers.back(), 3u) << size;
    void* block = ReserveLargeBlock(size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(
        reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t),
        0u);
    static_cast<char*>(block)[size - 1] = 1;
    ReleaseLargeBlock(block, size);
  }
}

// Standard output is a file for a plain file and the null device, not for
// a pipe.
TEST(StandardOutputIsFile, TellsAFileFromAPipe) {
  ScratchFolder scratch;
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  ASSERT_GE(saved, 0);
  const auto points_to = [](int fd) {
    dup2(fd, STDOUT_FILENO);
    close(fd);
    return StandardOutputIsFile();
  };
  std::FILE* plain = std::fopen("console.txt", "wb");
  ASSERT_NE(plain, nullptr);
  const bool file = points_to(dup(fileno(plain)));
  std::fclose(plain);
  std::FILE* null_device = std::fopen("/dev/null", "wb");
  ASSERT_NE(null_device, nullptr);
  const bool null = points_to(dup(fileno(null_device)));
  std::fclose(null_device);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const bool pipe_end = points_to(ends[1]);
  close(ends[0]);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  EXPECT_TRUE(file);
  EXPECT_TRUE(null);
  EXPECT_FALSE(pipe_end);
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

#include "base/files.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

#include "base/fail.h"
#include "stop_testing.h"
#include "test_files.h"

namespace {

constexpr std::size_t kMost = 100000;

// Writes `bytes` to `fd` until they are written or nobody reads any more
// (SIGPIPE held back in this thread), then closes it.
void WriteThenClose(int fd, const std::string& bytes) {
  sigset_t broken_pipe;
  sigemptyset(&broken_pipe);
  sigaddset(&broken_pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &broken_pipe, nullptr);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
}

FileBytes ReadNamed(const char* name) {
  std::FILE* file = std::fopen(name, "rb");
  EXPECT_NE(nullptr, file) << name;
  FileBytes read = ReadFileBelow(file, name, kMost);
  std::fclose(file);
  return read;
}

// A plain file is read whole when it is smaller than the limit, else not
// at all: its size tells.
TEST(ReadFileBelow, ReadsAPlainFileOnlyWhenItIsSmaller) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kMost - 1,
                                 kMost, kMost + 1, 10 * kMost}) {
    ScratchFolder scratch;
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = char(i * 7 + i / 251);
    WriteBytes("file", bytes);
    const FileBytes read = ReadNamed("file");
    EXPECT_EQ(size, read.size) << "case " << size;
    EXPECT_EQ(size < kMost ? bytes : "", std::string(TextOf(read.bytes)))
        << "case " << size;
  }
}

// Of a pipe or a device, whose size nothing tells, no more than the limit
// is read: an endless one stops there.
TEST(ReadFileBelow, ReadsNoMoreThanTheLimitOfAnythingElse) {
  for (const std::size_t size : {std::size_t{0}, kMost - 1, kMost, 3 * kMost}) {
    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    const std::string bytes(size, 'p');
    std::thread writer(WriteThenClose, ends[1], bytes);
    std::FILE* file = fdopen(ends[0], "rb");
    const FileBytes read = ReadFileBelow(file, "pipe", kMost);
    std::fclose(file);  // the writer stops once nobody reads
    writer.join();
    EXPECT_EQ(std::min(size, kMost), read.size) << "case " << size;
    EXPECT_EQ(bytes.substr(0, kMost), std::string(TextOf(read.bytes)))
        << "case " << size;
  }
  const FileBytes zeros = ReadNamed("/dev/zero");
  EXPECT_EQ(kMost, zeros.size);
  EXPECT_EQ(std::string(kMost, '\0'), std::string(TextOf(zeros.bytes)));
}

// A read that fails ends the run naming the file.
TEST(ReadFileBelow, AFailedReadNamesTheFile) {
  ScratchFolder scratch;
  std::filesystem::create_directory("folder");
  std::FILE* folder = std::fopen("folder", "rb");
  ASSERT_NE(nullptr, folder);
  const RunStop stop = StopOf([&] { ReadFileBelow(folder, "folder", kMost); });
  EXPECT_EQ(EISDIR, stop.status);
  EXPECT_EQ("folder: Is a directory", stop.message);
  std::fclose(folder);
}

}  // namespace

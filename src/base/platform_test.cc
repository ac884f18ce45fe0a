#include "base/platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
  const char bytes[] =
      "a\r\nb\n\x1a"
      "c";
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

// The folder a name lies in, as the system reads it; the folder keeps its
// separator only where it is a root.
TEST(FolderOf, IsWhatStandsBeforeTheOwnName) {
  struct Case {
    std::string_view name;
    std::string_view folder;
  };
  const Case cases[] = {
      {"turn1.rep", ""},
      {"games/turn1.rep", "games"},
      {"a/b/turn1.rep", "a/b"},
      // A Windows separator; elsewhere a character of the own name.
      {"games\\turn1.rep", DriveLength("C:x") != 0 ? "games" : ""},
      {"/turn1.rep", "/"},
      {"/home/games/turn1.rep", "/home/games"},
      {"", ""},
      {"C:\\turn1.rep", DriveLength("C:x") != 0 ? "C:\\" : ""},
      {"C:turn1.rep", DriveLength("C:x") != 0 ? "C:" : ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.folder, FolderOf(c.name)) << "name " << c.name;
  }
}

// Times compare as the files were written; a link gives its file's.
TEST(ModificationTime, OrdersFilesAsTheyWereWritten) {
  namespace fs = std::filesystem;
  ScratchFolder scratch;
  WriteBytes("old", "a");
  WriteBytes("new", "b");
  const auto now = fs::last_write_time("new");
  fs::last_write_time("old", now - std::chrono::seconds(5));
  fs::create_symlink("new", "to_new");
  const std::optional<std::int64_t> old_time = ModificationTime("old");
  const std::optional<std::int64_t> new_time = ModificationTime("new");
  ASSERT_TRUE(old_time && new_time);
  EXPECT_LT(*old_time, *new_time);
  EXPECT_EQ(new_time, ModificationTime("to_new"));
  EXPECT_EQ(std::nullopt, ModificationTime("missing"));
}

}  // namespace

// How a name stands to an open file. A name the system cannot look at is
// kUnknown with the system's error, never taken for a name that is gone.
TEST(NamingOf, TellsItsNamesOthersAndWhatCannotBeTold) {
  ScratchFolder scratch;
  std::FILE* file = OpenPlainFile("own");
  ASSERT_NE(file, nullptr);
  WriteBytes("other", "x");
  std::filesystem::create_symlink("own", "link");
  std::filesystem::create_symlink("loop", "loop");
  struct Case {
    std::string name;
    FileNaming naming;
    int error;  // for kUnknown
  };
  const Case cases[] = {
      {"own", FileNaming::kOnlyName, 0},
      {"other", FileNaming::kNotItsName, 0},
      {"missing", FileNaming::kNotItsName, 0},
      {"other/own", FileNaming::kNotItsName, 0},  // no folder of that name
      {"link", FileNaming::kNotItsName, 0},       // a link, not followed
      {std::string(300, 'n'), FileNaming::kUnknown, ENAMETOOLONG},
      {"loop/own", FileNaming::kUnknown, ELOOP},
  };
  for (const Case& c : cases) {
    errno = 0;
    EXPECT_EQ(c.naming, NamingOf(file, c.name)) << c.name;
    if (c.naming == FileNaming::kUnknown) {
      EXPECT_EQ(c.error, errno) << c.name;
    }
  }
  std::filesystem::create_hard_link("own", "second");
  EXPECT_EQ(FileNaming::kOneOfItsNames, NamingOf(file, "own"));
  EXPECT_TRUE(NamesTheFile(NamingOf(file, "second")));
  EXPECT_FALSE(NamesTheFile(NamingOf(file, "loop/own")));
  std::fclose(file);
}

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

// An open file is renamed only while its old name still holds it, and an
// unnamed one takes a name; neither ever replaces what has the new name.
TEST(RenameOpenFile, RenamesOnlyTheOpenFileAndReplacesNothing) {
  ScratchFolder scratch;
  std::FILE* file = OpenPlainFile("build.tmp");
  ASSERT_NE(file, nullptr);
  WriteBytes("taken", "old");
  errno = 0;
  EXPECT_FALSE(RenameOpenFile(file, "build.tmp", "taken"));
  EXPECT_EQ(errno, EEXIST);
  WriteBytes("foreign", "foreign");
  std::filesystem::rename("foreign", "build.tmp");
  errno = 0;
  EXPECT_FALSE(RenameOpenFile(file, "build.tmp", "store"));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(ReadBytes("build.tmp"), "foreign");
  EXPECT_FALSE(std::filesystem::exists("store"));
  std::fclose(file);

  std::FILE* unnamed = OpenUnnamedFile("store");
  if (unnamed == nullptr) GTEST_SKIP() << "no unnamed files here";
  ASSERT_TRUE(WriteFileAt(unnamed, 0, "new", 3));
  errno = 0;
  EXPECT_FALSE(LinkUnnamedFile(unnamed, "taken"));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_TRUE(LinkUnnamedFile(unnamed, "store"));
  std::fclose(unnamed);
  EXPECT_EQ(ReadBytes("store"), "new");
  EXPECT_EQ(ReadBytes("taken"), "old");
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

// Two names are the same file when they reach one file on disk, whatever
// the spelling, the link or the second name; names not made yet when their
// paths are the same, their folders' links followed, compared as this
// system compares names (with letter case).
TEST(SameFile, OneFileOnDiskOrOnePathForNamesNotMadeYet) {
  ScratchFolder scratch;
  WriteBytes("report", "r");
  WriteBytes("other", "o");
  std::filesystem::create_directory("sub");
  std::filesystem::create_hard_link("report", "second");
  std::filesystem::create_symlink("report", "link");
  std::filesystem::create_directory_symlink("sub", "sublink");
  const std::string full_name = (scratch.path() / "report").string();
  struct Case {
    std::string a;
    std::string b;
    bool same;
  };
  const Case cases[] = {
      {"report", "report", true},
      {"report", "./report", true},
      {"report", "sub/../report", true},
      {"report", "second", true},
      {"report", "link", true},
      {"report", full_name, true},
      {"report", "other", false},
      {"report", "Report", false},
      {"new", "new", true},
      {"new", "./new", true},
      {"sub/new", "sub/./new", true},
      {"new", "New", false},
      {"new", "sub/new", false},
      {"sub/new", "sublink/new", true},
      {"sublink/../new", "new", true},
      {"new", "report", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.same, SameFile(c.a, c.b)) << c.a << " and " << c.b;
    EXPECT_EQ(c.same, SameFile(c.b, c.a)) << c.b << " and " << c.a;
  }
}

// A folder is refused by every open, with EISDIR; what has a name is told
// apart, a link followed.
TEST(OpenFile, RefusesAFolderAsADirectory) {
  ScratchFolder scratch;
  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("folder", "to_folder");
  for (const char* name : {"folder", "to_folder"}) {
    for (const char* mode : {"rb", "r+b", "wb"}) {
      errno = 0;
      EXPECT_EQ(nullptr, OpenFile(name, mode)) << name << " " << mode;
      EXPECT_EQ(EISDIR, errno) << name << " " << mode;
    }
  }
  std::FILE* file = OpenFile("made", "wb");
  ASSERT_NE(nullptr, file);
  std::fclose(file);
  std::filesystem::create_symlink("nowhere", "dangling");
  EXPECT_EQ(FileKind::kPlainFile, KindOfFile("made"));
  EXPECT_EQ(FileKind::kFolder, KindOfFile("to_folder"));
  EXPECT_EQ(FileKind::kMissing, KindOfFile("dangling"));
  EXPECT_EQ(FileKind::kMissing, KindOfFile("made/below"));
  EXPECT_EQ(FileKind::kOther, KindOfFile("/dev/null"));
  EXPECT_TRUE(RemoveFile("made"));
  EXPECT_EQ(FileKind::kMissing, KindOfFile("made"));
  errno = 0;
  EXPECT_FALSE(RemoveFile("made"));
  EXPECT_EQ(ENOENT, errno);
}

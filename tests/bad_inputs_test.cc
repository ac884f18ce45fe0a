// Bad file states that the end-to-end runner cannot lay out: a read-only
// folder, an unreadable store or report, a device as the output, a store
// that is a pipe or a loop of links. Each conversion must end with one
// clear error line and its status, and leave the folder exactly as it was.
//
// Permissions do not bind root, so a case that relies on them runs the
// conversion in a child process that first gives up root for the user
// nobody.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "small_report.h"
#include "store_testing.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

std::string Report(int turn) {
  return SmallReport("cut", turn, 1, 40,
                     "Mutants Planets\r\n\r\nN X Y S P I R P $ M C\r\n"
                     "Home 5 5 10 110 25 3 p8 10 0 5\r\n\r\n");
}

std::string Store() {
  return UndumpPlanetStore(
      "0\t65000\t0\t40\t0\t0\t0\t0\t\t\t\t(header)\n"
      "1\t5\t5\t10\t3\t110\t25\t1\tp8\tMutants\tHome\n");
}

void WriteFile(const fs::path& path, const std::string& bytes, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  fs::permissions(path, static_cast<fs::perms>(mode));
}

// Every entry below `folder` with its bytes ("<folder>" for folders, the
// link's target for links), to show that a run changed nothing.
void AddContents(const fs::path& folder, const fs::path& rel,
                 std::map<std::string, std::string>& contents) {
  for (const auto& entry : fs::directory_iterator(folder / rel)) {
    const fs::path path = entry.path();
    const fs::path name = rel / path.filename();
    const fs::file_type type = fs::symlink_status(path).type();
    if (type == fs::file_type::symlink) {
      contents[name] = "-> " + fs::read_symlink(path).string();
    } else if (type == fs::file_type::directory) {
      contents[name] = "<folder>";
      AddContents(folder, name, contents);
    } else if (type == fs::file_type::regular) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      contents[name] = bytes.str();
    } else {
      contents[name] = "<special>";
    }
  }
}

std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  AddContents(folder, "", contents);
  return contents;
}

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  close(fd);
  return bytes;
}

// The conversion in a child process that is not root; its console comes
// back through two pipes. Status 125 means it could not give up root.
CommandRun ConvertAsUser(const std::vector<std::string>& args) {
  int out_pipe[2];
  int err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 ||
                           setuid(kNobody) != 0)) {
      _exit(125);
    }
    const CommandRun outcome = RunWholeCommand({.args = args});
    if (write(out_pipe[1], outcome.out.data(), outcome.out.size()) < 0 ||
        write(err_pipe[1], outcome.err.data(), outcome.err.size()) < 0) {
      _exit(126);
    }
    _exit(outcome.status);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);
  CommandRun outcome;
  outcome.out = ReadAll(out_pipe[0]);
  outcome.err = ReadAll(err_pipe[0]);
  int wait_status = 0;
  waitpid(child, &wait_status, 0);
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  return outcome;
}

const std::string kBanner =
    "Rep-converter Orvane v3.5x/KT -> Orvane QUOR\nVersion 2.3.1\n";

// Who converts: this process, or a child that is not root, for whom
// permissions bind.
enum class Runner { kHere, kNotRoot };
constexpr mode_t kWritable = 0777;
constexpr mode_t kReadOnly = 0555;

struct BadFileCase {
  const char* what;
  std::function<void(const fs::path&)> lay_out;  // fills the folder
  std::vector<std::string> args;
  Runner runner;
  mode_t folder_mode;
  int status;
  std::string err;
  std::string out_start;  // the console starts so
};

const BadFileCase kCases[] = {
    {"the output cannot be created in a read-only folder",
     [](const fs::path& f) {
       WriteFile(f / "cut1.rep", Report(1), 0644);
       WriteFile(f / "cut.mkt", Store(), 0666);
     },
     {"cut1.rep"},
     Runner::kNotRoot,
     kReadOnly,
     EACCES,
     "Mutan001.rep: Permission denied\n"
     "kt2quor: Mutan001.rep: its folder cannot be written (it is read-only, "
     "or not yours); convert in a folder you may write in\n",
     kBanner},
    // The output is checked first: no store is built for a run that could
    // not write its report.
    {"the store cannot be built in a read-only folder",
     [](const fs::path& f) { WriteFile(f / "cut0.rep", Report(0), 0644); },
     {"cut0.rep"},
     Runner::kNotRoot,
     kReadOnly,
     EACCES,
     "Mutan000.rep: Permission denied\n"
     "kt2quor: Mutan000.rep: its folder cannot be written (it is read-only, "
     "or not yours); convert in a folder you may write in\n",
     kBanner},
    {"the store cannot be read",
     [](const fs::path& f) {
       WriteFile(f / "cut1.rep", Report(1), 0644);
       WriteFile(f / "cut.mkt", Store(), 0);
     },
     {"cut1.rep"},
     Runner::kNotRoot,
     kWritable,
     EACCES,
     "cut.mkt: Permission denied\n"
     "kt2quor: cut.mkt: no permission to use it; ask its owner for that, or "
     "work on a copy of your own\n",
     kBanner},
    // Files of the user who converts, whose write bit is off.
    {"the store is read-only",
     [](const fs::path& f) {
       WriteFile(f / "cut1.rep", Report(1), 0644);
       WriteFile(f / "cut.mkt", Store(), 0444);
       ASSERT_EQ(chown((f / "cut.mkt").c_str(), kNobody, kNobody), 0);
     },
     {"cut1.rep"},
     Runner::kNotRoot,
     kWritable,
     EACCES,
     "cut.mkt: Permission denied\n"
     "kt2quor: cut.mkt: read-only; make it writable (chmod u+w cut.mkt) and "
     "run again\n",
     kBanner},
    {"the output is read-only",
     [](const fs::path& f) {
       WriteFile(f / "cut1.rep", Report(1), 0644);
       WriteFile(f / "cut.mkt", Store(), 0666);
       WriteFile(f / "old report.rep", "an earlier conversion", 0444);
       ASSERT_EQ(chown((f / "old report.rep").c_str(), kNobody, kNobody), 0);
     },
     {"cut1.rep", "old report.rep"},
     Runner::kNotRoot,
     kWritable,
     EACCES,
     "old report.rep: Permission denied\n"
     "kt2quor: old report.rep: read-only; make it writable (chmod u+w \"old "
     "report.rep\") and run again\n",
     kBanner},
    {"the report cannot be read",
     [](const fs::path& f) { WriteFile(f / "cut1.rep", Report(1), 0); },
     {"cut1.rep"},
     Runner::kNotRoot,
     kWritable,
     2,
     "File not found\n"
     "kt2quor: cut1.rep: no permission to read it; allow reading it, or "
     "convert a copy\n",
     kBanner},
    {"the output is a device",
     [](const fs::path& f) {
       WriteFile(f / "cut1.rep", Report(1), 0644);
       WriteFile(f / "cut.mkt", Store(), 0644);
     },
     {"cut1.rep", "/dev/full"},
     Runner::kHere,
     kWritable,
     5,
     "Output report /dev/full is not a regular file\n"
     "kt2quor: /dev/full: a device, a pipe or a socket, not a file; give the "
     "output another name, as in kt2quor cut1.rep quor001.rep\n",
     kBanner},
    {"the store is a pipe",
     [](const fs::path& f) {
       WriteFile(f / "cut1.rep", Report(1), 0644);
       ASSERT_EQ(mkfifo((f / "cut.mkt").c_str(), 0666), 0);
     },
     {"cut1.rep"},
     Runner::kHere,
     kWritable,
     EINVAL,
     "cut.mkt: Invalid argument\n",
     kBanner},
    {"the store is a loop of links",
     [](const fs::path& f) {
       WriteFile(f / "cut1.rep", Report(1), 0644);
       fs::create_symlink("cut.mkt", f / "cut.mkt");
     },
     {"cut1.rep"},
     Runner::kHere,
     kWritable,
     ELOOP,
     "cut.mkt: Too many levels of symbolic links\n",
     kBanner},
};

TEST(BadInputs, FailWithOneLineAndChangeNothing) {
  for (const BadFileCase& c : kCases) {
    std::string name =
        (fs::temp_directory_path() / "kt2quor-bad-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    const fs::path parent = name;
    const fs::path folder = parent / "work";
    fs::create_directory(folder);
    c.lay_out(folder);
    // The child that is nobody must reach the folder.
    fs::permissions(parent, fs::perms(0755));
    fs::permissions(folder, static_cast<fs::perms>(c.folder_mode));
    const auto before = Contents(parent);

    const fs::path home = fs::current_path();
    fs::current_path(folder);
    const CommandRun outcome = c.runner == Runner::kNotRoot
                                   ? ConvertAsUser(c.args)
                                   : RunWholeCommand({.args = c.args});
    fs::current_path(home);

    ASSERT_NE(outcome.status, 125) << c.what << ": could not give up root";
    EXPECT_EQ(outcome.status, c.status) << c.what;
    EXPECT_EQ(outcome.err, c.err) << c.what;
    EXPECT_EQ(outcome.out.substr(0, c.out_start.size()), c.out_start) << c.what;
    EXPECT_EQ(outcome.out.find("All done"), std::string::npos) << c.what;
    EXPECT_EQ(Contents(parent), before) << c.what;
    fs::permissions(folder, fs::perms::all);
    fs::remove_all(parent);
  }
}

}  // namespace

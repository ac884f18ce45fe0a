#ifndef KT2QUOR_TESTS_TEST_FILES_H_
#define KT2QUOR_TESTS_TEST_FILES_H_

// For tests, the end-to-end runners and the fuzzer: scratch folders, file
// bytes and the fixed planet draw.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>

// A fresh folder that is the current directory while the object lives,
// removed with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder() : home_(std::filesystem::current_path()) {
    // A new name of its own, made with the standard library alone so that
    // the Windows runner can use it too.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const std::filesystem::path candidate =
          std::filesystem::temp_directory_path() /
          ("kt2quor-test-" + std::to_string(random()) + "-" +
           std::to_string(random()));
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) {
        path_ = candidate;
      }
    }
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(home_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path home_;
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path,
                       const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The names in the current directory.
inline std::set<std::string> FolderEntries() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Every file of `folder` with its bytes; a link with where it leads, and a
// folder, a FIFO or another special file with what it is, so that looking
// reads nothing through them and waits for no writer.
inline std::map<std::string, std::string> ContentsOf(
    const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::path& path = entry.path();
    const auto status = fs::symlink_status(path);
    std::string& bytes = contents[path.filename().string()];
    if (fs::is_symlink(status)) {
      bytes = "<link to " + fs::read_symlink(path).string() + ">";
    } else if (fs::is_directory(status)) {
      bytes = "<folder>";
    } else if (!fs::is_regular_file(status)) {
      bytes = "<special file>";
    } else {
      bytes = ReadBytes(path);
    }
  }
  return contents;
}

// Every file of the current folder, as ContentsOf tells them.
inline std::map<std::string, std::string> Contents() { return ContentsOf("."); }

// The planet draw of test runs: the k-th draw of a run gives k mod n (0 for
// n <= 0), so that drawn planet numbers can be worked out by hand.
inline std::function<std::int32_t(std::int32_t)> FixedPlanetDraw() {
  auto draws = std::make_shared<std::int32_t>(0);
  return [draws](std::int32_t n) {
    const std::int32_t k = (*draws)++;
    return n <= 0 ? 0 : k % n;
  };
}

#endif  // KT2QUOR_TESTS_TEST_FILES_H_

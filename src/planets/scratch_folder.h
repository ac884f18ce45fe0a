/*
 * Relative names passed to the read, write and listing helpers resolve in the scratch folder while
 * one lives, because the working directory belongs to the whole process.
 */
#ifndef KT2QUOR_PLANETS_SCRATCH_FOLDER_H_
#define KT2QUOR_PLANETS_SCRATCH_FOLDER_H_

// For tests: a fresh folder that is the current directory while the object
// lives, removed with everything in it afterwards.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

class ScratchFolder {
 public:
  ScratchFolder() : home_(std::filesystem::current_path()) {
    std::string name =
        (std::filesystem::temp_directory_path() / "kt2quor-store-XXXXXX")
            .string();
    // mkdtemp replaces the six X's in place, so it needs a writable string.
    if (mkdtemp(name.data()) != nullptr) path_ = name;
    // If no folder was made, path_ is still empty and this throws.
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    // Step out first, so the process is not left in a removed directory.
    std::filesystem::current_path(home_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy's destructor would remove the folder while the other still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path home_;
  std::filesystem::path path_;
};

// A file that cannot be opened reads as "", just like an empty one.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path,
                       const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so a later read sees the bytes.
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

#endif  // KT2QUOR_PLANETS_SCRATCH_FOLDER_H_

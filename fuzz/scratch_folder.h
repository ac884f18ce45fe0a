#ifndef KT2QUOR_FUZZ_SCRATCH_FOLDER_H_
#define KT2QUOR_FUZZ_SCRATCH_FOLDER_H_

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A fresh folder named `prefix` and six random characters for a fuzzer's
// files, in memory (/dev/shm) where there is one, which keeps the store's
// syncs cheap; it goes when the process ends. Called once per fuzzer.
inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  static fs::path made;
  std::error_code error;
  const fs::path base = fs::is_directory("/dev/shm", error)
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
  std::string name = (base / (prefix + "-XXXXXX")).string();
  if (mkdtemp(name.data()) == nullptr) std::abort();
  made = name;
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(made, ignored);
  });
  return made;
}

#endif  // KT2QUOR_FUZZ_SCRATCH_FOLDER_H_

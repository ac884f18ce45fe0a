#include "context/output_report.h"

#include <cerrno>
#include <filesystem>

#include "base/fail.h"
#include "text/words.h"

OutputReport::~OutputReport() {
  if (file_ != nullptr) std::fclose(file_);
}

void OutputReport::Create(const std::string& name) {
  name_ = name;
  // Opening a folder for writing fails everywhere, but with another error
  // number on each system; the same name gives the same exit status on all.
  std::error_code error;
  if (std::filesystem::is_directory(name, error)) FailIo(name, EISDIR);
  errno = 0;
  file_ = std::fopen(name.c_str(), "wb");
  if (file_ == nullptr) FailIo(name, errno);
}

void OutputReport::WriteLine(std::string_view line) {
  if (line.size() > kMaxTextLength) line = line.substr(0, kMaxTextLength);
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2) {
    FailIo(name_, errno);
  }
}

void OutputReport::Flush(bool quiet) {
  if (file_ == nullptr) return;
  errno = 0;
  if (std::fflush(file_) != 0 && !quiet) FailIo(name_, errno);
}

void OutputReport::Close() {
  if (file_ == nullptr) return;
  std::FILE* file = file_;
  file_ = nullptr;
  errno = 0;
  if (std::fclose(file) != 0) FailIo(name_, errno);
}

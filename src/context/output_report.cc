#include "context/output_report.h"

#include <cerrno>

#include "base/fail.h"
#include "base/platform.h"
#include "text/numbers.h"
#include "text/text_length.h"

namespace {

// Finished lines go to the file in blocks of about this size.
constexpr std::size_t kBlockSize = 1 << 18;

}  // namespace

OutputReport::~OutputReport() {
  if (file_ != nullptr) std::fclose(file_);
}

void OutputReport::Create(const std::string& name) {
  name_ = name;
  errno = 0;
  file_ = OpenFile(name, "wb");
  if (file_ == nullptr) FailIo(name, errno);
  // The buffer here holds the lines; the stream needs none of its own.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  buffer_.reserve(kBlockSize + 2 * kMaxTextLength);
}

void OutputReport::AppendPiece(std::int32_t number) {
  AppendLongToStr(buffer_, number);
}

void OutputReport::AppendPiece(Float48 real) {
  AppendRealToStr(buffer_, real, 1, 2);
}

void OutputReport::EndLine() {
  if (buffer_.size() - line_start_ > kMaxTextLength) {
    buffer_.resize(line_start_ + kMaxTextLength);
  }
  buffer_ += "\r\n";
  line_start_ = buffer_.size();
  if (buffer_.size() >= kBlockSize) WriteOut(/*quiet=*/false);
}

void OutputReport::WriteOut(bool quiet) {
  if (file_ == nullptr) return;
  // A line begun but not finished when a run stops is not written.
  const std::size_t size = line_start_;
  errno = 0;
  const bool written = std::fwrite(buffer_.data(), 1, size, file_) == size;
  buffer_.erase(0, size);
  line_start_ = 0;
  if (!written && !quiet) FailIo(name_, errno);
}

void OutputReport::FlushQuietly() {
  WriteOut(/*quiet=*/true);
  if (file_ != nullptr) std::fflush(file_);
}

void OutputReport::Close() {
  if (file_ == nullptr) return;
  WriteOut(/*quiet=*/false);
  std::FILE* file = file_;
  file_ = nullptr;
  errno = 0;
  if (std::fclose(file) != 0) FailIo(name_, errno);
}

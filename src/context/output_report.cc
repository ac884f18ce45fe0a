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

OutputReport::~OutputReport() { Stop(); }

void OutputReport::Create(const std::string& name, const std::string& file_name,
                          Placing placing) {
  name_ = name;
  file_name_ = file_name;
  placing_ = placing;
  errno = 0;
  if (placing == Placing::kInPlace) {
    file_ = OpenPlainFile(file_name);
    if (file_ == nullptr || !TruncateFile(file_, 0)) FailIo(name, errno);
  } else {
    // Interrupts wait until a named file is marked for removal.
    const InterruptsHeld held;
    if (!OpenReplacementFile(file_name, replacement_)) FailIo(name, errno);
    file_ = replacement_.file;
    if (!replacement_.temp_name.empty()) {
      RemoveFileOnInterrupt(replacement_.temp_name);
    }
  }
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

void OutputReport::Finish() { WriteOut(/*quiet=*/false); }

void OutputReport::PutInPlace() {
  if (file_ == nullptr) return;
  std::FILE* file = file_;
  file_ = nullptr;
  errno = 0;
  if (placing_ == Placing::kInPlace) {
    if (std::fclose(file) != 0) FailIo(name_, errno);
    return;
  }
  // Interrupts wait, so that none leaves the file half named.
  const InterruptsHeld held;
  const std::string temp_name = replacement_.temp_name;
  const bool placed = PutReplacementInPlace(replacement_, file_name_);
  const int error = errno;
  if (!temp_name.empty()) KeepFileOnInterrupt(temp_name);
  if (!placed) FailIo(name_, error);
}

void OutputReport::Stop() noexcept {
  if (file_ == nullptr) return;
  if (placing_ == Placing::kInPlace) {
    WriteOut(/*quiet=*/true);
    std::fclose(file_);
    file_ = nullptr;
    return;
  }
  file_ = nullptr;
  const InterruptsHeld held;
  const std::string temp_name = replacement_.temp_name;
  DiscardReplacement(replacement_);
  if (!temp_name.empty()) KeepFileOnInterrupt(temp_name);
}

#include "context/console.h"

#include "base/platform.h"

namespace {

// Held bytes are written once they are this old. The clock may run up to
// about 16 ms behind (a coarse system clock), which keeps the wait under
// 40 ms.
constexpr std::int64_t kHoldMilliseconds = 20;

// Held bytes are written once there are this many, even sooner: a terminal
// then shows them while the run goes on, instead of taking the whole
// progress of a large report in one write at the end.
constexpr std::size_t kHoldBytes = 1 << 16;

}  // namespace

void Console::Write(std::string_view text) {
  held_.append(text);
  WriteSoon();
}

void Console::WriteLine(std::string_view text) {
  held_.append(text);
  held_.push_back('\n');
  WriteSoon();
}

void Console::WriteSoon() {
  const std::int64_t now = MonotonicMilliseconds();
  if (!holding_) {
    holding_ = true;
    held_since_ms_ = now;
  } else if (now - held_since_ms_ >= kHoldMilliseconds ||
             held_.size() >= kHoldBytes) {
    Flush();
  }
}

void Console::Flush() {
  holding_ = false;
  if (held_.empty()) return;
  out_.write(held_.data(), static_cast<std::streamsize>(held_.size()));
  out_.flush();
  held_.clear();
}

void Console::ErrorLine(std::string_view text) {
  Flush();
  err_ << text << '\n';
  err_.flush();
}

#include "context/console.h"

#include <system_error>
#include <utility>

#include "base/platform.h"

namespace {

// Held bytes go out once they are this old. The clock may run up to about
// 16 ms behind (a coarse system clock), which keeps the wait under 40 ms.
constexpr std::int64_t kHoldMilliseconds = 20;

// Held bytes go out once there are this many, even sooner, so that a
// terminal shows them while the run goes on.
constexpr std::size_t kHoldBytes = std::size_t{1} << 14;
// A file shows nothing while the run goes on: fewer, larger writes.
constexpr std::size_t kHoldBytesForFile = std::size_t{1} << 16;

// A terminal slower than the run holds the run up once this much waits for
// the writer, which bounds the memory the waiting bytes take.
constexpr std::size_t kMostHanded = std::size_t{1} << 20;

}  // namespace

Console::~Console() {
  Flush();
  if (writer_.joinable()) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    writer_.join();
  }
}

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
             held_.size() >= (to_file_ ? kHoldBytesForFile : kHoldBytes)) {
    HandOver();
  }
}

void Console::HandOver() {
  holding_ = false;
  if (to_file_) {
    WriteOut(held_);
    held_.clear();
    return;
  }
  if (!writer_.joinable()) {
    // Interrupts stay with the run's own thread, which holds them while it
    // makes or renames a file.
    HoldInterrupts();
    try {
      writer_ = std::thread([this] { RunWriter(); });
    } catch (const std::system_error&) {
    }
    ReleaseInterrupts();
    if (!writer_.joinable()) {
      // No thread to be had: the run writes its console itself.
      WriteOut(held_);
      held_.clear();
      return;
    }
  }
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return handed_.size() < kMostHanded; });
    handed_.append(held_);
  }
  changed_.notify_all();
  held_.clear();
}

void Console::WaitForWriter() {
  if (!writer_.joinable()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return handed_.empty() && !writing_; });
}

void Console::Show() {
  if (held_.empty()) return;
  HandOver();
}

void Console::Flush() {
  holding_ = false;
  WaitForWriter();
  WriteOut(held_);
  held_.clear();
}

void Console::WriteOut(const std::string& bytes) {
  if (bytes.empty()) return;
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out_.flush();
}

void Console::RunWriter() {
  std::string piece;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !handed_.empty(); });
    if (handed_.empty()) return;  // stopping, and nothing is left
    piece.swap(handed_);
    writing_ = true;
    lock.unlock();
    changed_.notify_all();  // room for more
    WriteOut(piece);
    piece.clear();
    lock.lock();
    writing_ = false;
    changed_.notify_all();
  }
}

void Console::ErrorLine(std::string_view text) {
  Flush();
  err_ << text << '\n';
  err_.flush();
}

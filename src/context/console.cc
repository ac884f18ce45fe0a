#include "context/console.h"

#include <cerrno>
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

// The clock is read at every this many writes while bytes are held: a few
// rows' time more or less, and far less work per row.
constexpr int kWritesPerClockRead = 8;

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
  Hold(text);
  WriteSoon();
}

void Console::WriteLine(std::string_view text) {
  Hold(text);
  Hold("\n");
  WriteSoon();
}

void Console::Hold(std::string_view text) { held_.append(text); }

void Console::WriteSoon() {
  if (held_.size() >= kHoldBytes) {
    HandOver();
    return;
  }
  if (!holding_) {
    holding_ = true;
    held_since_ms_ = MonotonicMilliseconds();
    writes_unclocked_ = 0;
  } else if (++writes_unclocked_ == kWritesPerClockRead) {
    writes_unclocked_ = 0;
    if (MonotonicMilliseconds() - held_since_ms_ >= kHoldMilliseconds) {
      HandOver();
    }
  }
}

void Console::HandOver() {
  holding_ = false;
  if (held_.empty()) return;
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

void Console::Show() { HandOver(); }

void Console::Flush() {
  holding_ = false;
  WaitForWriter();
  WriteOut(held_);
  held_.clear();
}

void Console::WriteOut(std::string_view bytes) {
  if (bytes.empty() || out_error_.load(std::memory_order_relaxed) != 0) return;
  errno = 0;
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out_.flush();
  if (!out_) out_error_.store(errno != 0 ? errno : EIO);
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
  if (err_failed_) return;
  err_ << text << '\n';
  err_.flush();
  err_failed_ = !err_;
}

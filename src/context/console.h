#ifndef KT2QUOR_CONTEXT_CONSOLE_H_
#define KT2QUOR_CONTEXT_CONSOLE_H_

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

// The user's console: progress on standard output and error lines on
// standard error after the progress written so far. A console line end is
// "\n". No other code prints.
//
// The console is progress only: once a write to standard output fails (a
// closed pipe, a full disk), nothing more is written there, and once one
// to standard error fails, nothing more there; the run goes on all the
// same. OutputError tells what failed, for a run whose output is the job.
//
// Progress is held for a moment and written in pieces: never longer than
// 40 ms (a person sees no lag), so a run over a large report does not make
// one system call per planet row. The pieces go to a writer thread, so that
// a terminal, which takes its bytes more slowly than a file, holds up the
// run no more than a file does. Show hands everything held to the writer
// at once, before a slow file operation; Flush writes everything out before
// it returns, before the run waits for the user, and an error line and the
// end of the run flush as well. Progress that goes to a file needs no
// writer: a file takes its bytes at once, and they are written in larger
// pieces on the run's own thread.
enum class ConsoleOutput { kTerminalOrPipe, kFile };

class Console {
 public:
  Console(std::ostream& out, std::ostream& err,
          ConsoleOutput output = ConsoleOutput::kTerminalOrPipe)
      : out_(out),
        err_(err),
        to_file_(output == ConsoleOutput::kFile),
        held_(new char[kHeldRoom]) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console();

  void Write(std::string_view text);
  void WriteLine(std::string_view text);  // text and a line end
  void ErrorLine(std::string_view text);  // on standard error
  void Show();
  void Flush();
  // The error number of the first write to standard output that failed,
  // once Flush has returned; 0 while none has.
  int OutputError() const { return out_error_.load(); }

 private:
  // Room for the bytes held: those of the largest piece plus one text of
  // up to kLongestHeldText bytes, which every text of a run is but the
  // odd long file name.
  static constexpr std::size_t kLongestHeldText = std::size_t{1} << 12;
  static constexpr std::size_t kHeldRoom =
      (std::size_t{1} << 16) + kLongestHeldText;

  void Hold(std::string_view text);
  void WriteSoon();
  void HandOver();
  void WaitForWriter();
  void WriteOut(std::string_view bytes);
  void RunWriter();

  std::ostream& out_;
  std::ostream& err_;
  // Set once a write fails; only one thread writes out_ at a time.
  std::atomic<int> out_error_{0};
  bool err_failed_ = false;
  const bool to_file_;
  // The bytes held, a row's few at a time: a copy into a buffer that never
  // grows.
  const std::unique_ptr<char[]> held_;
  std::size_t held_size_ = 0;
  bool holding_ = false;
  std::int64_t held_since_ms_ = 0;  // when the oldest held byte came
  int writes_unclocked_ = 0;        // since the clock was last read

  // The writer, started with the first piece handed over. While it has
  // bytes to write, it alone uses out_; Flush waits for it to finish.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string handed_;  // for the writer to take
  bool writing_ = false;
  bool stopping_ = false;
  std::thread writer_;
};

#endif  // KT2QUOR_CONTEXT_CONSOLE_H_

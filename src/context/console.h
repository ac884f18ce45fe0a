#ifndef KT2QUOR_CONTEXT_CONSOLE_H_
#define KT2QUOR_CONTEXT_CONSOLE_H_

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

// Where standard output goes: a terminal or a pipe, which the console
// writes from a thread of its own, or a file, which the run writes itself.
enum class ConsoleOutput { kTerminalOrPipe, kFile };

// The user's console: progress on standard output, and error lines on
// standard error after the progress written before them. A line ends in
// "\n". No other code prints.
//
// The console is progress only. Once a write to standard output fails (a
// closed pipe, a full disk), nothing more is written there, and the same
// holds for standard error; the run goes on all the same.
//
// Progress is held for at most 40 ms, too short for a person to see, and
// written in pieces: a large report then costs no system call per planet
// row. A terminal takes its bytes more slowly than a file, so its pieces
// go to a writer thread, and it holds up the run no more than a file
// does. A file takes its bytes at once: the run writes them itself.
class Console {
 public:
  Console(std::ostream& out, std::ostream& err,
          ConsoleOutput output = ConsoleOutput::kTerminalOrPipe)
      : out_(out), err_(err), to_file_(output == ConsoleOutput::kFile) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  // Writes everything out and stops the writer.
  ~Console();

  void Write(std::string_view text);
  // `text` and a line end.
  void WriteLine(std::string_view text);
  // `text` and a line end on standard error, once all progress written
  // before it is out.
  void ErrorLine(std::string_view text);
  // Hands everything held on at once (to the writer, or to the file),
  // before a slow file operation.
  void Show();
  // Writes everything out before it returns: before the run waits for the
  // user, and at its end.
  void Flush();
  // The error number of the first write to standard output that failed,
  // once Flush has returned; 0 while none has. For a run whose output is
  // its job.
  int OutputError() const { return out_error_.load(); }

 private:
  // Adds `text` to the bytes held.
  void Hold(std::string_view text);
  // Hands the held bytes on once there are many of them or they are old.
  void WriteSoon();
  // Gives the held bytes to the writer, which the first call starts. A
  // file's bytes are written at once, and so are all bytes when no thread
  // can be had.
  void HandOver();
  // Returns once the writer has written all it was handed.
  void WaitForWriter();
  // Writes to standard output, unless a write there has failed.
  void WriteOut(std::string_view bytes);
  // The writer thread: writes what it is handed until the console ends.
  void RunWriter();

  std::ostream& out_;
  std::ostream& err_;
  // Set once a write fails; only one thread writes out_ at a time.
  std::atomic<int> out_error_{0};
  bool err_failed_ = false;
  const bool to_file_;
  std::string held_;  // a row's few bytes at a time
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

#include "context/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// The progress text of row n, as the percentage and spinner write it.
std::string RowText(int n) {
  return "\b\b\b\b" + std::to_string(n % 1000) + "%\b|";
}

// Standard output and standard error on one stream, as a terminal shows
// them: pieces written by the console's writer and those written at a
// flush or an error line come out in the order they were written.
// Written by the writer thread (a terminal) or by the run itself (a file),
// with a text longer than the console holds among them.
TEST(Console, KeepsTheOrderOfProgressAndErrorLines) {
  for (const ConsoleOutput output :
       {ConsoleOutput::kTerminalOrPipe, ConsoleOutput::kFile}) {
    std::ostringstream terminal;
    std::string expected;
    {
      Console console(terminal, terminal, output);
      for (int row = 0; row < 50000; ++row) {
        console.Write(RowText(row));
        expected += RowText(row);
        if (row % 9000 == 0) {
          console.WriteLine(" done.");
          expected += " done.\n";
        }
        if (row == 20000) {
          // Longer than any text the console holds.
          const std::string name(10000, 'n');
          console.WriteLine(name);
          expected += name + "\n";
        }
      }
      console.ErrorLine("Something went wrong");
      expected += "Something went wrong\n";
      console.Write("After");
      expected += "After";
    }
    EXPECT_EQ(expected, terminal.str());
  }
}

// A stream that takes its bytes slowly, as a slow terminal does.
class SlowTerminal : public std::streambuf {
 public:
  std::string bytes;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    bytes.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) bytes.push_back(static_cast<char>(c));
    return c;
  }
};

// More progress than the writer may hold while the terminal lags: the run
// waits for it, and every byte arrives once, in order; a flush returns only
// when all of them are out.
TEST(Console, WaitsForASlowTerminalAndLosesNothing) {
  SlowTerminal slow;
  std::ostream out(&slow);
  std::ostringstream err;
  std::string expected;
  Console console(out, err);
  for (int row = 0; row < 400000; ++row) {
    console.Write(RowText(row));
    expected += RowText(row);
  }
  console.Flush();
  EXPECT_EQ(expected, slow.bytes);
  EXPECT_EQ("", err.str());
}

// A stream that records each piece written to it and the thread that
// wrote it. The test's thread reads `bytes` only where the console has no
// writer busy: after Flush, ErrorLine or the console's end.
class RecordingStream : public std::streambuf {
 public:
  std::string bytes;
  int pieces = 0;
  int pieces_from_other_threads = 0;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    ++pieces;
    if (std::this_thread::get_id() != owner_) ++pieces_from_other_threads;
    bytes.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    const char byte = static_cast<char>(c);
    xsputn(&byte, 1);
    return c;
  }

 private:
  const std::thread::id owner_ = std::this_thread::get_id();
};

// What one console wrote, and what standard output held at each point
// where everything written before must be out: each Flush and ErrorLine,
// and for a file each Show as well.
struct ConsoleRun {
  std::string out, err;
  std::vector<std::string> out_at_flush_points;
  std::vector<std::string> written_at_flush_points;
  int pieces = 0;
  int pieces_from_other_threads = 0;
};

// A console and the bytes written to it so far.
struct WrittenConsole {
  Console& console;
  std::string bytes;

  void Write(std::string_view text) {
    console.Write(text);
    bytes += text;
  }
  void WriteLine(std::string_view text) {
    console.WriteLine(text);
    bytes += text;
    bytes += '\n';
  }
};

// Progress rows with line ends, Show before a slow step, texts longer
// than the console holds, an error line and flushes among them.
ConsoleRun RunScript(ConsoleOutput output) {
  RecordingStream out_stream;
  std::ostringstream err;
  ConsoleRun run;
  {
    std::ostream out(&out_stream);
    Console console(out, err, output);
    WrittenConsole written{console, {}};
    const auto flush_point = [&] {
      run.out_at_flush_points.push_back(out_stream.bytes);
      run.written_at_flush_points.push_back(written.bytes);
    };
    for (int row = 0; row < 60000; ++row) {
      written.Write(RowText(row));
      if (row % 7000 == 0) {
        written.WriteLine(" done.");
        console.Show();
        if (output == ConsoleOutput::kFile) flush_point();
      }
      if (row % 25000 == 0) written.WriteLine(std::string(5000 + row % 7, 'n'));
      if (row % 19000 == 0) {
        console.Flush();
        flush_point();
      }
      if (row == 40000) {
        console.ErrorLine("Problem #42");
        flush_point();
      }
    }
    written.Write("left for the end");
    run.written_at_flush_points.push_back(written.bytes);
  }
  run.out_at_flush_points.push_back(out_stream.bytes);
  run.out = out_stream.bytes;
  run.err = err.str();
  run.pieces = out_stream.pieces;
  run.pieces_from_other_threads = out_stream.pieces_from_other_threads;
  return run;
}

// A console sent to a file has no writer thread: the run writes the bytes
// itself, in large pieces. It writes the same bytes as a console with a
// writer, and at each flush point everything written before it is out.
TEST(Console, WithoutAWriterThreadWritesWhatTheWriterWrites) {
  for (const ConsoleOutput output :
       {ConsoleOutput::kTerminalOrPipe, ConsoleOutput::kFile}) {
    const bool to_file = output == ConsoleOutput::kFile;
    const ConsoleRun run = RunScript(output);
    const char* what = to_file ? "file" : "terminal";
    // The flushes, the error line and the end; for a file, the shows too.
    ASSERT_EQ(to_file ? 15u : 6u, run.out_at_flush_points.size()) << what;
    EXPECT_EQ(run.written_at_flush_points, run.out_at_flush_points) << what;
    EXPECT_EQ("Problem #42\n", run.err) << what;
    if (to_file) {
      EXPECT_EQ(0, run.pieces_from_other_threads);
      // Far fewer pieces than the 60,000 rows written.
      EXPECT_LT(run.pieces, 200);
    } else {
      EXPECT_GT(run.pieces_from_other_threads, 0);
    }
  }
  EXPECT_EQ(RunScript(ConsoleOutput::kTerminalOrPipe).out,
            RunScript(ConsoleOutput::kFile).out);
}

// A stream that takes `room` bytes and then fails, as a closed pipe or a
// full disk does, counting every write tried.
class FailingStream : public std::streambuf {
 public:
  explicit FailingStream(std::size_t room) : room_(room) {}
  std::string bytes;
  int writes = 0;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    ++writes;
    const std::size_t taken =
        std::min(room_ - bytes.size(), static_cast<std::size_t>(n));
    bytes.append(s, taken);
    if (taken == static_cast<std::size_t>(n)) return n;
    errno = EPIPE;
    return static_cast<std::streamsize>(taken);
  }
  int_type overflow(int_type c) override {
    const char byte = static_cast<char>(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }

 private:
  std::size_t room_;
};

// Once standard output or standard error fails, the console writes nothing
// more there, and tells what failed standard output; the run itself is
// never stopped by it.
TEST(Console, StopsWritingWhereAWriteFailed) {
  for (const ConsoleOutput output :
       {ConsoleOutput::kTerminalOrPipe, ConsoleOutput::kFile}) {
    FailingStream out_stream(100);
    FailingStream err_stream(10);
    std::ostream out(&out_stream);
    std::ostream err(&err_stream);
    {
      Console console(out, err, output);
      EXPECT_EQ(0, console.OutputError());
      for (int row = 0; row < 50000; ++row) console.Write(RowText(row));
      console.Flush();
      EXPECT_EQ(EPIPE, console.OutputError());
      const int writes = out_stream.writes;
      for (int row = 0; row < 50000; ++row) console.Write(RowText(row));
      console.ErrorLine("A message longer than ten bytes");
      console.ErrorLine("Another one");
      console.Flush();
      EXPECT_EQ(writes, out_stream.writes);
      EXPECT_EQ(EPIPE, console.OutputError());
    }
    EXPECT_EQ(100u, out_stream.bytes.size());
    EXPECT_EQ("A message ", err_stream.bytes);
    EXPECT_EQ(1, err_stream.writes);
  }
}

}  // namespace

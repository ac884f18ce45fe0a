#include "context/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>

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

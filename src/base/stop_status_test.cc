/*
 * Runs small parts that return, fail or throw through StatusOfRun, and compares the status and the
 * exact text with what is expected. EndOf supplies a clean-up and a line writer that append to one
 * string, so the order of clean-up, message and detail is checked too. A part that returns
 * normally must leave that string empty.
 */
#include "base/stop_status.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "base/fail.h"

namespace {

// What a run wrote, its clean-up marked "[clean up]", and its status.
struct Ended {
  std::string lines;
  int status = 0;
};

Ended EndOf(const std::function<int()>& part) {
  Ended ended;
  ended.status = StatusOfRun(
      part, {"kt2quor", "turn005.rep", [&] { ended.lines += "[clean up]\n"; },
             [&](std::string_view line) {
               // The line comes without its end; adding one keeps message and detail apart.
               ended.lines += std::string(line) + "\n";
             }});
  return ended;
}

TEST(StatusOfRun, WritesTheStopThatEndsTheRun) {
  struct Case {
    const char* name;
    // Parts that only stop spell out `-> int`: their lambdas would otherwise return void, which
    // does not convert to this type.
    std::function<int()> part;
    int status;
    const char* lines;
  } cases[] = {
      {"no stop", [] { return 3; }, 3, ""},
      {"message only", []() -> int { Fail(kNoRoutesHeader); }, 72,
       "[clean up]\nProblem #72\n"},
      {"detail at a line",
       []() -> int {
         Fail(kNoRoutesHeader, {}, {"no title", 12, {}});
       },
       72, "[clean up]\nProblem #72\nkt2quor: turn005.rep:12: no title\n"},
      {"detail without a line",
       []() -> int {
         Fail(kBuildStopped, {}, {"Esc was pressed", 0, {}});
       },
       4, "[clean up]\nOk\nkt2quor: turn005.rep: Esc was pressed\n"},
      {"detail naming its own file",
       []() -> int {
         Fail(kReportNotFound, {}, {"no such file", 0, "a b"});
       },
       2, "[clean up]\nFile not found\nkt2quor: a b: no such file\n"},
      {"I/O error", []() -> int { FailIo("out.rep", 28); }, 28,
       "[clean up]\nout.rep: No space left on device\n"},
      {"out of memory", []() -> int { throw std::bad_alloc(); }, 12,
       "[clean up]\nOut of memory\n"},
      {"any other exception",
       []() -> int { throw std::logic_error("bad cast"); }, 70,
       "[clean up]\nInternal error: bad cast\n"},
  };
  for (const Case& c : cases) {
    const Ended ended = EndOf(c.part);
    EXPECT_EQ(c.status, ended.status) << c.name;
    EXPECT_EQ(c.lines, ended.lines) << c.name;
  }
}

TEST(StatusOfRun, TheCleanUpMayBeLeftOut) {
  std::string lines;
  // Calling an empty std::function throws std::bad_function_call, so StatusOfRun has to test
  // clean_up first.
  const int status = StatusOfRun(
      []() -> int { Fail(kOverflow); },
      {"mktdump", {}, {}, [&](std::string_view line) { lines += line; }});
  EXPECT_EQ(205, status);
  EXPECT_EQ("Floating point overflow", lines);
}

}  // namespace

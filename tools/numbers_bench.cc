// Nanoseconds per call of the number conversions on typical report words
// and values: the best of 31 rounds, so that other load on the machine
// shows as little as it can. The CMake target numbers_bench, built with
// the tests; tools/numbers_bench.sh builds it for speed and runs it.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "text/float48.h"
#include "text/numbers.h"

namespace {

constexpr int kRounds = 31;
// With five conversions in a loop, one round times 40000 * 5 = 200000 calls, so the clock's own
// cost hardly counts.
constexpr long kLoops = 40000;

// `calls` must make exactly `calls_per_loop` conversions each time it runs: the count is only
// divided by, never checked, so a list below that grows or shrinks needs its number changed too.
template <typename Calls>
void Measure(const char* name, long calls_per_loop, Calls calls) {
  // Larger than any real round, so the first round replaces it.
  double best = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < kLoops; ++i) calls();
    const std::chrono::duration<double, std::nano> took =
        std::chrono::steady_clock::now() - start;
    // A round of 10 ms is 10000000 ns / 200000 calls = 50 ns per call.
    best = std::min(best, took.count() / (kLoops * calls_per_loop));
  }
  std::printf("%-34s %6.1f ns\n", name, best);
}

}  // namespace

int main() {
  const std::string_view words[] = {"123.45", "0.00", "17", "-3.5", "199.99"};
  Float48 values[5];
  // Parsed before any timing, so the formatting and encoding figures leave out the parsing.
  for (int i = 0; i < 5; ++i) values[i] = StrToReal(words[i]);
  const Float48 percents[] = {{0}, {3.125}, {42.5}, {99.21875}, {100}};
  const long double computed[] = {1234.5L / 1000, 100.0L / 3000, 12.5L,
                                  42.0L + 7.0L / 4, -3.5L};

  // Writes to a volatile must take place, so the optimizer cannot drop the conversions whose
  // results end up in these two.
  volatile double sum_sink = 0;
  volatile std::size_t size_sink = 0;
  std::string line;
  std::uint8_t bytes[kFloat48Size];

  Measure("StrToReal (5 report words)", 5, [&] {
    double sum = 0;
    for (std::string_view w : words) sum += StrToReal(w).value;
    sum_sink = sum;
  });
  Measure("RealToStr(v, 1, 2)", 5, [&] {
    std::size_t size = 0;
    for (Float48 v : values) size += RealToStr(v, 1, 2).size();
    size_sink = size;
  });
  // One string is reused and cleared before each value, where RealToStr above hands back a string
  // per call.
  Measure("AppendRealToStr(line, v, 1, 2)", 5, [&] {
    for (Float48 v : values) {
      line.clear();
      AppendRealToStr(line, v, 1, 2);
    }
    size_sink = line.size();
  });
  Measure("RealToStr(v, 3, 0)", 5, [&] {
    std::size_t size = 0;
    for (Float48 v : percents) size += RealToStr(v, 3, 0).size();
    size_sink = size;
  });
  Measure("AppendRealToStr(line, v, 3, 0)", 5, [&] {
    for (Float48 v : percents) {
      line.clear();
      AppendRealToStr(line, v, 3, 0);
    }
    size_sink = line.size();
  });
  // Cleared once per loop, so the five numbers pile up in one line.
  Measure("AppendLongToStr(line, n)", 5, [&] {
    line.clear();
    for (std::int32_t n : {7, 123, 4567, -89, 30000}) AppendLongToStr(line, n);
    size_sink = line.size();
  });
  Measure("ToFloat48 (extended results)", 5, [&] {
    double sum = 0;
    for (long double v : computed) sum += ToFloat48(v).value;
    sum_sink = sum;
  });
  // Adding up a byte of each encoding makes its result count as used.
  Measure("EncodeFloat48 (stored values)", 5, [&] {
    std::size_t size = 0;
    for (Float48 v : values) {
      EncodeFloat48(v, bytes);
      size += bytes[0];
    }
    size_sink = size;
  });
  return 0;
}

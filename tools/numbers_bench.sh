#!/usr/bin/env bash
# Builds the number conversions' micro-benchmark, the CMake target
# numbers_bench, in a Release build of its own (build-bench), then runs it:
# nanoseconds per call.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKT2QUOR_TESTS=OFF \
  -DKT2QUOR_NUMBERS_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target numbers_bench >/dev/null
exec "$build/numbers_bench"

#!/usr/bin/env bash
# Builds the text layer for speed (build-bench, Release) and the number
# conversions' micro-benchmark on it, then runs it: nanoseconds per call.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKT2QUOR_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target kt2quor_text >/dev/null
"${CXX:-g++}" -O2 -std=c++20 -I"$root/src" "$root/tools/numbers_bench.cc" \
  "$build/libkt2quor_text.a" "$build/libkt2quor_base.a" -o "$build/numbers_bench"
exec "$build/numbers_bench"

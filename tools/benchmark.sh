#!/usr/bin/env bash
# Builds kt2quor for speed (build-bench, Release) and measures the build run
# and the check run on synthetic games of 300, 3,000 and 30,000 planets:
# wall time, peak memory, the ratio to copying the report, and the growth
# from 3,000 to 30,000 planets. Usage: tools/benchmark.sh [REPEATS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKT2QUOR_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target kt2quor >/dev/null
python3 "$root/tools/benchmark.py" --converter "$build/kt2quor" \
  --work "$build/bench" --repeat "${1:-5}"

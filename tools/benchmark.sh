#!/usr/bin/env bash
# Builds kt2quor and mktdump for speed (build-bench, Release) and measures
# them against the speed targets on synthetic games of 300, 3,000 and 30,000
# planets (see tools/benchmark.py). Usage: tools/benchmark.sh [REPEATS]
# (at least 5, the default). The exit status is 0 when every target is met,
# 1 when one is missed and 2 when a run fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKT2QUOR_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target kt2quor mktdump >/dev/null
exec python3 "$root/tools/benchmark.py" --converter "$build/kt2quor" \
  --mktdump "$build/mktdump" --work "$build/bench" --repeat "${1:-5}"

#!/usr/bin/env bash
# Builds the fuzz target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, replays the saved findings, then
# fuzzes whole conversions for SECONDS (default 60), seeded with the reports
# of the end-to-end cases and the example game. Fails on any crash, hang,
# leak, sanitizer report or broken promise; the input that caused it is
# left in build-fuzz/artifacts/. Usage: fuzz/run.sh [SECONDS] [JOBS]
set -euo pipefail
seconds="${1:-60}"
jobs="${2:-1}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT2QUOR_FUZZ=ON -DKT2QUOR_SANITIZE=ON \
  -DKT2QUOR_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target kt2quor_fuzz >/dev/null

seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus" "$build/artifacts"
n=0
while IFS= read -r -d '' report; do
  n=$((n + 1))
  cp "$report" "$seeds/seed-$n"
done < <(find "$root/tests/e2e/cases" -path '*/in/*' -type f ! -name '*.dump' \
           ! -name '*.mkt' -print0; find "$root/examples" -name '*.rep' -print0)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fuzzer="$build/kt2quor_fuzz"
options=(-timeout=10 -rss_limit_mb=2048 -dict="$root/fuzz/kt_report.dict"
         -artifact_prefix="$build/artifacts/")

# Every saved finding must run clean before new ones are looked for.
shopt -s nullglob
findings=("$root"/fuzz/regressions/*)
if ((${#findings[@]})); then
  "$fuzzer" "${options[@]}" "${findings[@]}" 2>"$build/regressions.log" ||
    { tail -40 "$build/regressions.log"; exit 1; }
fi

if ((jobs > 1)); then
  options+=(-fork="$jobs")
fi
"$fuzzer" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
  "$build/corpus" "$seeds" 2>"$build/fuzz.log" ||
  { tail -60 "$build/fuzz.log"; exit 1; }
tail -12 "$build/fuzz.log"

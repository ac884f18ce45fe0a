#!/usr/bin/env bash
# Builds a fuzz target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, replays its saved findings, then
# fuzzes it for SECONDS (default 60). TARGET is "convert" (the default):
# whole conversions, seeded with the reports of the end-to-end cases and the
# example game; or "store": arbitrary bytes as a planet store file, seeded
# with the store dumps of the cases and the example game. Fails on any
# crash, hang, leak, sanitizer report or broken promise; the input that
# caused it is left in build-fuzz/artifacts/ (build-fuzz/store-artifacts/).
# Usage: fuzz/run.sh [SECONDS] [JOBS] [TARGET]
set -euo pipefail
seconds="${1:-60}"
jobs="${2:-1}"
target="${3:-convert}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
case $target in
  convert)
    binary=kt2quor_fuzz prefix="" dict="$root/fuzz/kt_report.dict"
    findings_dir="$root/fuzz/regressions"
    ;;
  store)
    binary=kt2quor_store_fuzz prefix="store-" dict=""
    findings_dir="$root/fuzz/store-regressions"
    ;;
  *)
    echo "unknown fuzz target $target (convert or store)" >&2
    exit 2
    ;;
esac
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT2QUOR_FUZZ=ON -DKT2QUOR_SANITIZE=ON \
  -DKT2QUOR_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "$binary" >/dev/null

seeds="$build/${prefix}seeds"
corpus="$build/${prefix}corpus"
artifacts="$build/${prefix}artifacts"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$artifacts"
n=0
while IFS= read -r -d '' seed; do
  n=$((n + 1))
  cp "$seed" "$seeds/seed-$n"
done < <(if [ "$target" = convert ]; then
           find "$root/tests/e2e/cases" -path '*/in/*' -type f \
             ! -name '*.dump' ! -name '*.mkt' -print0
           find "$root/examples" -name '*.rep' -print0
         else
           find "$root/tests/e2e/cases" "$root/examples" -name '*.mkt.dump' \
             -type f -print0
         fi)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fuzzer="$build/$binary"
options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts/")
[ -n "$dict" ] && options+=(-dict="$dict")

# Every saved finding must run clean before new ones are looked for.
shopt -s nullglob
findings=("$findings_dir"/*)
if ((${#findings[@]})); then
  "$fuzzer" "${options[@]}" "${findings[@]}" 2>"$build/${prefix}regressions.log" ||
    { tail -40 "$build/${prefix}regressions.log"; exit 1; }
fi

if ((jobs > 1)); then
  options+=(-fork="$jobs")
fi
"$fuzzer" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
  "$corpus" "$seeds" 2>"$build/${prefix}fuzz.log" ||
  { tail -60 "$build/${prefix}fuzz.log"; exit 1; }
tail -12 "$build/${prefix}fuzz.log"

#!/usr/bin/env bash
# Builds kt2quor and converts the example game turn by turn in a scratch
# folder, as a player would: one report after the other in the same folder,
# where the planet store lives between the turns.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target kt2quor mktdump >/dev/null
run="$root/example-run"
rm -rf "$run"
mkdir -p "$run"
cp "$root"/examples/game/*.rep "$run"/
cd "$run"
for report in turn*.rep; do
  echo "== kt2quor $report"
  "$root/build/kt2quor" "$report"
done
echo
echo "Converted reports and the planet store are in $run:"
ls -l "$run"

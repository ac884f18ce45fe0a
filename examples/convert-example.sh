#!/usr/bin/env bash
# Builds kt2quor and converts the example game turn by turn in a scratch
# folder, as a player would: one report after the other in the same folder,
# where the planet store lives between the turns.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
echo "Building kt2quor and mktdump in build/ (about half a minute) ..."
# Configuring says little worth reading unless it fails; the build shows
# its progress.
if ! configured=$(cmake -S "$root" -B "$root/build" 2>&1); then
  echo "$configured"
  exit 1
fi
cmake --build "$root/build" -j"$(nproc)" --target kt2quor mktdump
echo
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

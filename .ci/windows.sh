#!/usr/bin/env bash
# The Windows build: cross-compiles kt2quor.exe, mktdump.exe and
# e2e_runner.exe with mingw-w64 and checks them under wine.
#  1. Every end-to-end case runs in-process in e2e_runner.exe (one wine
#     start for all of them) and in the Linux e2e_runner; both must pass
#     the same cases. The unit tests of the Windows platform calls
#     (kt2quor_windows_tests.exe) pass.
#  2. kt2quor.exe itself converts the example game turn by turn, and the
#     cases that need no planet store given in advance, beside the Linux
#     kt2quor: the files written must be the same bytes, the exit statuses
#     the same, and the console the same with CR LF for each line end. The
#     one thing a real run does not repeat, the planet number drawn for
#     each own group in space, is left out of the comparison.
#  3. kt2quor.exe holds its planet store: a build waiting at the key
#     question refuses a second run, and a leftover temporary file of a
#     killed build is taken up.
#  4. Names as Windows has them: a case variant of the store or of its
#     temporary file is refused before anything is written, and one of
#     the report is that report; names outside the ANSI code page convert, and a console
#     shows them as typed; names from the report go through the ANSI code
#     page; an output on a drive N: sets no N flag; mktdump.exe reads a
#     store of any name and calls a folder a directory.
#  5. kt2quor.exe converts with its console on a closed pipe, and --help
#     to a full disk ends with the error naming standard output; a run
#     that stops keeps the earlier converted report of its name, and one
#     held open by another program is tried again for 2 seconds.
#  6.-10. In .ci/windows-command.sh: the platform calls of a command of
#     reports, such commands, help and a start from the desktop, Windows'
#     own errors and options, and the version resource and manifest of the
#     .exe files.
# A run that wine itself fails to start is run once more (.ci/wine.sh).
# KEEP_SCRATCH=1 keeps the scratch folder with those runs' folders.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source .ci/wine.sh

missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
  missing+=(g++-mingw-w64-x86-64-posix)
command -v script >/dev/null || missing+=(bsdutils)
command -v python3 >/dev/null || missing+=(python3)
[ -x "$wine" ] || missing+=(wine64)
# GoogleTest's sources, built for the Windows unit tests.
[ -e /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)

# Both builds alike, whatever an earlier configure left in their caches.
common=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT2QUOR_WERROR=ON
        -DKT2QUOR_SANITIZE=OFF -DKT2QUOR_TESTS=OFF -DKT2QUOR_E2E_RUNNER=ON)

echo "== Windows executables"
cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake \
  --no-warn-unused-cli "${common[@]}" >/dev/null
cmake --build build-windows -j"$jobs"

echo "== Linux executables to compare with"
cmake -S . -B build-winlinux "${common[@]}" >/dev/null
cmake --build build-winlinux -j"$jobs" --target kt2quor e2e_runner

scratch=$(mktemp -d)
cleanup() {
  stop_wine
  if [ -n "${KEEP_SCRATCH:-}" ]; then
    echo "Runs kept in $scratch"
  else
    rm -rf "$scratch"
  fi
}
trap cleanup EXIT
echo "== wine prefix"
start_wine "$scratch/wine"

failed=0

echo "== end-to-end cases, Linux"
./build-winlinux/e2e_runner tests/e2e/cases | tee "$scratch/linux.txt" || true
echo "== end-to-end cases, Windows (wine)"
wine_run /dev/null "$scratch/windows.out" "$scratch/windows.err" \
  build-windows/e2e_runner.exe tests/e2e/cases || true
tr -d '\r' <"$scratch/windows.out" | tee "$scratch/windows.txt"
tr -d '\r' <"$scratch/windows.err" >&2
for os in linux windows; do
  grep -q ' 0 failed$' "$scratch/$os.txt" || failed=1
done
if ! diff <(sed 's/:.*//' "$scratch/linux.txt") \
          <(sed 's/:.*//' "$scratch/windows.txt") >/dev/null; then
  echo "The Linux and Windows runners disagree."
  failed=1
fi

echo "== unit tests of the Windows platform calls (wine)"
if [ -e build-windows/kt2quor_windows_tests.exe ]; then
  status=0
  wine_run /dev/null "$scratch/unit.out" "$scratch/unit.err" \
    build-windows/kt2quor_windows_tests.exe || status=$?
  tr -d '\r' <"$scratch/unit.out" | grep -E '^\[  (PASSED|FAILED) |Failure|case ' || true
  [ $status = 0 ] || failed=1
else
  echo "kt2quor_windows_tests.exe was not built (no GoogleTest sources)"
  failed=1
fi

# The groups section draws a planet number at random, seeded from the
# clock, for each of the player's own groups in space. Two real runs agree
# on everything else.
mask_draws() {
  "$root/build-winlinux/e2e_runner" --mask-draws "$1"
}

# The same names in both folders and the same bytes in each file, output
# reports compared without the drawn planet numbers.
same_folders() {
  local a=$1 b=$2 rel
  [ "$(cd "$a" && find . | sort)" = "$(cd "$b" && find . | sort)" ] || return 1
  while IFS= read -r rel; do
    cmp -s "$a/$rel" "$b/$rel" && continue
    case $rel in *.rep) ;; *) return 1 ;; esac
    cmp -s <(mask_draws "$a/$rel") <(mask_draws "$b/$rel") || return 1
  done < <(cd "$a" && find . -type f)
}

# kt2quor on Linux and kt2quor.exe under wine, each in its own folder
# $scratch/NAME-linux and $scratch/NAME-windows, console input from the
# file STDIN: run_pair NAME STDIN LINUX-ARG... -- WINDOWS-PROGRAM ARG...
# runs kt2quor with the parameters before "--" and, under wine, the
# program and parameters after it; run_both NAME STDIN ARG... runs both
# with the same parameters.
run_pair() {
  local name=$1 stdin=$2
  shift 2
  local linux_args=()
  while [ "$1" != -- ]; do linux_args+=("$1"); shift; done
  shift
  [ -r "$stdin" ] || { echo "no console input $stdin"; failed=1; return; }
  local console="$scratch/console"
  mkdir -p "$console"
  local status=0
  (cd "$scratch/$name-linux" && "$root/build-winlinux/kt2quor" \
      "${linux_args[@]}" <"$stdin" >"$console/linux.out" \
      2>"$console/linux.err") || status=$?
  echo "$status" >"$console/linux.status"
  status=0
  (cd "$scratch/$name-windows" && wine_run "$stdin" "$console/windows.out" \
      "$console/windows.err" "$@") ||
    status=$?
  echo "$status" >"$console/windows.status"
  local same=1 own
  # A case step may say what Windows writes of its own (names the program
  # makes up, options that begin with "/"): STREAM.windows in $windows_own.
  own=${windows_own:-/nonexistent}
  if [ -f "$own/status.windows" ]; then
    [ "$(cat "$own/status.windows")" = "$(cat "$console/windows.status")" ] ||
      same=0
  else
    cmp -s "$console/linux.status" "$console/windows.status" || same=0
  fi
  for stream in out err; do
    if [ -f "$own/std$stream.windows" ]; then
      sed 's/$/\r/' "$own/std$stream.windows" >"$console/crlf.$stream"
      cmp -s "$console/crlf.$stream" "$console/windows.$stream" || same=0
      continue
    fi
    # The usage line names the program's file, kt2quor.exe on Windows.
    sed -e 's/^USAGE kt2quor /USAGE kt2quor.exe /' -e 's/$/\r/' \
      "$console/linux.$stream" >"$console/crlf.$stream"
    # sed gives a last line without a line end a CR as well.
    if [ -s "$console/linux.$stream" ] &&
       [ "$(tail -c1 "$console/linux.$stream" | od -An -c | tr -d ' ')" != '\n' ]; then
      truncate -s -1 "$console/crlf.$stream"
    fi
    cmp -s "$console/crlf.$stream" "$console/windows.$stream" || same=0
  done
  same_folders "$scratch/$name-linux" "$scratch/$name-windows" || same=0
  if [ $same = 1 ]; then
    echo "same: $name ${linux_args[*]}"
  else
    echo "DIFFERENT: $name ${linux_args[*]} (exit" \
         "$(cat "$console/linux.status") on Linux," \
         "$(cat "$console/windows.status") under wine)"
    failed=1
  fi
}
run_both() {
  local name=$1 stdin=$2
  shift 2
  run_pair "$name" "$stdin" "$@" -- "$root/build-windows/kt2quor.exe" "$@"
}

new_folders() {
  rm -rf "$scratch/$1-linux" "$scratch/$1-windows"
  mkdir -p "$scratch/$1-linux" "$scratch/$1-windows"
}

add_inputs() {
  [ -d "$2" ] || return 0
  cp -r "$2"/. "$scratch/$1-linux"/
  cp -r "$2"/. "$scratch/$1-windows"/
}

echo "== kt2quor.exe and kt2quor on the example game"
new_folders example
add_inputs example examples/game
for report in $(cd examples/game && ls turn*.rep | sort); do
  run_both example /dev/null "$report"
done

echo "== kt2quor.exe and kt2quor on the cases without a given planet store"
for case_dir in "$root"/tests/e2e/cases/*/; do
  name=$(basename "$case_dir")
  if find "$case_dir" -path '*/in/*.mkt.dump' | grep -q .; then continue; fi
  new_folders "$name"
  steps=("${case_dir%/}")
  [ -d "$case_dir/1" ] && steps=()
  for ((n = 1; ; n++)); do
    [ -d "$case_dir/$n" ] || break
    steps+=("$case_dir$n")
  done
  for step in "${steps[@]}"; do
    add_inputs "$name" "$step/in"
    args=()
    [ -f "$step/args" ] && mapfile -t args <"$step/args"
    stdin=/dev/null
    [ -f "$step/stdin" ] && stdin="$step/stdin"
    windows_own=$step run_both "$name" "$stdin" "${args[@]}"
  done
done

# One run at a time per planet store: a build held at the key question
# (its console input a FIFO kept open) keeps a second run out, which
# changes nothing; a temporary file left by a killed build stops no run.
# Signals and console events cannot be sent to a program under wine here.
echo "== kt2quor.exe: one run at a time per planet store"
exe="$root/build-windows/kt2quor.exe"
held="$scratch/held"
mkdir -p "$held"
cp examples/game/turn000.rep examples/game/turn002.rep "$held"/
mkfifo "$scratch/held-input"
start_held() {
  rm -f "$scratch/held.status"
  (cd "$held" && "$wine" "$exe" turn002.rep <"$scratch/held-input" \
     >"$scratch/held.out" 2>&1; echo $? >"$scratch/held.status") &
}
# Whether the held build came to its question (false when it ended first).
held_asks() {
  for _ in $(seq 600); do
    grep -q 'press ESC' "$scratch/held.out" 2>/dev/null && return 0
    [ -s "$scratch/held.status" ] && return 1
    sleep 0.1
  done
  return 1
}
start_held
exec 3>"$scratch/held-input"
if ! held_asks && wine_failed_to_start "$(cat "$scratch/held.status")" \
     "$scratch/held.out" /dev/null; then
  echo "wine did not start the held build; running it once more"
  start_held
  held_asks || true
fi
folder_state() { (cd "$held" && ls -A && cat -- *); }
before=$(folder_state | md5sum)
second=0
(cd "$held" && wine_run /dev/null "$scratch/second.out" "$scratch/second.err" \
   "$exe" turn000.rep) || second=$?
after=$(folder_state | md5sum)
printf 'y\n200\n' >&3
exec 3>&-
wait
if [ "$second" = 7 ] && [ "$before" = "$after" ] &&
   [ "$(tr -d '\r' <"$scratch/second.err")" = \
     "Planet store example.mkt is in use by another run" ] &&
   [ "$(cat "$scratch/held.status")" = 0 ] &&
   [ "$(cd "$held" && ls | tr '\n' ' ')" = \
     "Mutan002.rep example.mkt turn000.rep turn002.rep " ]; then
  echo "same: a held build refuses a second run with status 7"
else
  echo "DIFFERENT: a held build and a second run (status $second)"
  failed=1
fi
leftover="$scratch/leftover"
mkdir -p "$leftover"
cp examples/game/turn000.rep "$leftover"/
printf 'left by a killed build' >"$leftover/example.mkt.tmp"
status=0
(cd "$leftover" && wine_run /dev/null "$scratch/leftover.out" \
   "$scratch/leftover.err" "$exe" turn000.rep) || status=$?
if [ $status = 0 ] && [ "$(cd "$leftover" && ls | tr '\n' ' ')" = \
     "Mutan000.rep example.mkt turn000.rep " ]; then
  echo "same: a leftover temporary file is taken up and removed"
else
  echo "DIFFERENT: a build beside a leftover temporary file (status $status)"
  failed=1
fi

# Names as Windows has them: letter case, any characters, drives. Each
# check runs in a folder of its own under $scratch/names.
echo "== kt2quor.exe and mktdump.exe: names as Windows has them"
names="$scratch/names"
mkdir -p "$names"
dump="$root/build-windows/mktdump.exe"
# listing FOLDER: a sum of the names in FOLDER, its subfolders' included,
# and of the bytes of its files.
listing() {
  (cd "$1" && find . | sort && find . -type f -print0 | sort -z |
     xargs -0r cat --) | md5sum
}
# check TEXT CONDITION: the condition (shell code testing the runs) holds.
check() {
  if eval "$2"; then echo "same: $1"; else echo "DIFFERENT: $1"; failed=1; fi
}

# refused_as MESSAGE FOLDER PARAMETER...: kt2quor.exe run in FOLDER is
# refused with status 5 and the message MESSAGE (its lines), and nothing in
# FOLDER changes.
refused_as() {
  local message=$1 folder=$2 before status=0
  shift 2
  before=$(listing "$folder")
  (cd "$folder" && wine_run /dev/null "$names/refused.out" \
     "$names/refused.err" "$exe" "$@") || status=$?
  check "$* is refused with status 5, nothing written" \
    '[ $status = 5 ] && [ "$(listing "$folder")" = "$before" ] &&
     [ "$(tr -d "\r" <"$names/refused.err")" = "$message" ]'
}

# A case variant of the store, or of its temporary file, is the file
# itself: an output of that name is refused with status 5 before anything
# is written, before the store is built and once it is there. A case
# variant of the report is the report: named twice, it converts once.
variants="$names/variants"
mkdir -p "$variants"
cp examples/game/turn000.rep examples/game/turn001.rep "$variants"/
overwrite="Output report would overwrite an input file"
# the_store OUTPUT TURN: the refusal of OUTPUT as the store, converting
# turn00TURN.rep; the_temporary OUTPUT TURN as its temporary file.
the_store() {
  printf '%s\nkt2quor: %s: %s; %s' "$overwrite" "$1" \
    "that is the game's planet store example.mkt" \
    "give the output another name, as in kt2quor turn00$2.rep quor00$2.rep"
}
the_temporary() {
  printf '%s\nkt2quor: %s: %s; %s' "$overwrite" "$1" \
    "that is the file the planet store example.mkt is built in (example.mkt.tmp)" \
    "give the output another name, as in kt2quor turn00$2.rep quor00$2.rep"
}
refused_as "$(the_store Example.MKT 0)" "$variants" turn000.rep Example.MKT
refused_as "$(the_temporary EXAMPLE.mkt.TMP 0)" "$variants" turn000.rep \
  EXAMPLE.mkt.TMP
refused_as "$(the_store example.mkt. 0)" "$variants" turn000.rep example.mkt.
status=0
(cd "$variants" && wine_run /dev/null "$names/run.out" "$names/run.err" \
   "$exe" turn000.rep) || status=$?
check "turn000.rep builds the store beside the refused runs" '[ $status = 0 ]'
refused_as "$(the_store Example.MKT 1)" "$variants" turn001.rep Example.MKT
refused_as "$(the_temporary example.MKT.tmp 1)" "$variants" turn001.rep \
  example.MKT.tmp
status=0
(cd "$variants" && wine_run /dev/null "$names/run.out" "$names/run.err" \
   "$exe" turn001.rep Turn001.REP) || status=$?
check "turn001.rep Turn001.REP converts turn001.rep once" \
  '[ $status = 0 ] &&
   cmp -s "$variants/turn001.rep" examples/game/turn001.rep &&
   [ "$(cd "$variants" && ls | tr "\n" " ")" = \
     "Mutan000.rep Mutan001.rep example.mkt turn000.rep turn001.rep " ]'

# Names outside the ANSI code page: the report and the output are found
# and made under the names typed, as the same run makes them on Linux, and
# a console (a terminal here) shows the name as typed. mktdump.exe reads a
# store under such a name.
cyrillic="$names/cyrillic"
mkdir -p "$cyrillic-linux" "$cyrillic-windows"
cp examples/game/turn000.rep "$cyrillic-linux/ход0.rep"
cp examples/game/turn000.rep "$cyrillic-windows/ход0.rep"
(cd "$cyrillic-linux" &&
   "$root/build-winlinux/kt2quor" ход0.rep отчёт.rep >/dev/null 2>&1) || true
status=0
typed=$(printf '%q ' "$wine" "$exe" ход0.rep отчёт.rep)
for attempt in first second; do
  status=0
  (cd "$cyrillic-windows" &&
     script -qec "$typed" /dev/null </dev/null >"$names/cyrillic.console" 2>&1) ||
    status=$?
  wine_failed_to_start "$status" "$names/cyrillic.console" /dev/null || break
  echo "wine did not start $typed on a console ($attempt run, status $status)"
done
check "ход0.rep converts to отчёт.rep, shown as typed on a console" \
  '[ $status = 0 ] && same_folders "$cyrillic-linux" "$cyrillic-windows" &&
   sed "s/\x1b\[[0-9;?]*[A-Za-z]//g" "$names/cyrillic.console" |
     grep -q "result in отчёт\.rep"'
cp "$cyrillic-windows/example.mkt" "$names/карта.mkt" 2>/dev/null || true
(cd "$cyrillic-windows" && wine_run /dev/null "$names/dump.a" \
   "$names/dump.a.err" "$dump" example.mkt) || true
(cd "$names" && wine_run /dev/null "$names/dump.b" "$names/dump.b.err" \
   "$dump" карта.mkt) || true
check "mktdump.exe reads the store as карта.mkt" \
  '[ -s "$names/dump.a" ] && cmp -s "$names/dump.a" "$names/dump.b"'

# Names made of the report's bytes are read in the ANSI code page (1252
# here): the game exampl\xe9 gets the store examplé.mkt, with the bytes of
# the Linux store of the raw name, and the same output report.
ansi="$names/ansi"
mkdir -p "$ansi-linux" "$ansi-windows"
for os in linux windows; do
  sed '1s/ example / exampl\xe9 /' examples/game/turn000.rep \
    >"$ansi-$os/turn000.rep"
done
(cd "$ansi-linux" && "$root/build-winlinux/kt2quor" turn000.rep \
   >/dev/null 2>&1) || true
status=0
(cd "$ansi-windows" && wine_run /dev/null "$names/run.out" "$names/run.err" \
   "$exe" turn000.rep) ||
  status=$?
raw_store="$ansi-linux/exampl"$'\xe9'".mkt"
check "the game exampl\\xe9 of the report has the store examplé.mkt" \
  '[ $status = 0 ] && [ -f "$ansi-windows/examplé.mkt" ] &&
   cmp -s "$raw_store" "$ansi-windows/examplé.mkt" &&
   cmp -s <(mask_draws "$ansi-linux/Mutan000.rep") \
     <(mask_draws "$ansi-windows/Mutan000.rep")'

# An output on a drive N: sets no N flag: the folder reached as N: gets
# the report and store that the same run gives with a plain output name.
drive="$names/drive"
mkdir -p "$drive/game"
cp examples/game/turn00*.rep "$drive/game"/
for turn in 0 1 2; do
  (cd "$drive/game" && wine_run /dev/null "$names/run.out" "$names/run.err" \
     "$exe" turn00$turn.rep) || true
done
cp -r "$drive/game" "$drive/by-letter"
cp -r "$drive/game" "$drive/plain"
ln -sfn "$drive/by-letter" "$WINEPREFIX/dosdevices/n:"
status=0
(cd "$drive/by-letter" && wine_run /dev/null "$names/run.out" "$names/run.err" \
   "$exe" turn003.rep 'N:\q3.rep') || status=$?
(cd "$drive/plain" && wine_run /dev/null "$names/run.out" "$names/run.err" \
   "$exe" turn003.rep q3.rep) ||
  status=$?
rm -f "$WINEPREFIX/dosdevices/n:"
check 'turn003.rep N:\q3.rep sets no N flag' \
  '[ $status = 0 ] && [ -f "$drive/by-letter/q3.rep" ] &&
   cmp -s "$drive/by-letter/example.mkt" "$drive/plain/example.mkt" &&
   cmp -s <(mask_draws "$drive/by-letter/q3.rep") \
     <(mask_draws "$drive/plain/q3.rep")'

# mktdump.exe opens its file as kt2quor.exe does: a folder is a directory.
mkdir -p "$names/sub"
status=0
(cd "$names" && wine_run /dev/null "$names/sub.out" "$names/sub.err" \
   "$dump" sub) ||
  status=$?
check "mktdump.exe sub (a folder) gives status 21" \
  '[ $status = 21 ] &&
   [ "$(tr -d "\r" <"$names/sub.err")" = "sub: Is a directory" ]'

# The console is progress only: a run whose console is a pipe closed at
# once converts all the same. Where the output is the job (--help), a full
# disk ends it with the error naming standard output.
echo "== kt2quor.exe: a console that cannot be written"
edges="$scratch/edges"
mkdir -p "$edges"
cp examples/game/turn000.rep "$edges"/
# edge_run ERR CODE: the shell code CODE, which runs kt2quor.exe with its
# standard output where the check needs it and its standard error in the
# file ERR, run once more when wine did not start it (wine_run cannot
# look at such an output); its status in $status.
edge_run() {
  for attempt in first second; do
    status=0
    eval "$2" || status=$?
    wine_failed_to_start "$status" /dev/null "$1" || return 0
    echo "wine did not start kt2quor.exe (status $status); running it once more"
  done
}
edge_run "$scratch/pipe.err" '(cd "$edges" &&
  "$wine" "$exe" turn000.rep 2>"$scratch/pipe.err" | true
  exit "${PIPESTATUS[0]}")'
check "a run with its console on a closed pipe converts" \
  '[ $status = 0 ] && [ "$(cd "$edges" && ls | tr "\n" " ")" = \
     "Mutan000.rep example.mkt turn000.rep " ]'
edge_run "$scratch/full.err" \
  '"$wine" "$exe" --help >/dev/full 2>"$scratch/full.err"'
check "--help to a full disk ends with status 28" \
  '[ $status = 28 ] && [ "$(tr -d "\r" <"$scratch/full.err")" = \
     "standard output: No space left on device" ]'

# A run that stops leaves the earlier converted report of its name as it
# was: turns 0 and 1 converted, then a copy of turn 1 cut short after the
# title of a planet list stops with Problem #107, and the folder holds the
# same files with the same bytes, the cut copy aside.
echo "== kt2quor.exe: a stop keeps the earlier converted report"
kept="$scratch/kept"
mkdir -p "$kept"
cp examples/game/turn000.rep examples/game/turn001.rep "$kept"/
status=0
(cd "$kept" &&
   wine_run /dev/null "$scratch/kept0.out" "$scratch/kept0.err" \
     "$exe" turn000.rep &&
   wine_run /dev/null "$scratch/kept1.out" "$scratch/kept1.err" \
     "$exe" turn001.rep) || status=$?
check "turns 0 and 1 convert" '[ $status = 0 ]'
before=$(listing "$kept")
sed '/Ants Planets/{n;q}' "$kept/turn001.rep" >"$scratch/cut001.rep"
cp "$scratch/cut001.rep" "$kept"/
status=0
(cd "$kept" && wine_run /dev/null "$scratch/kept.out" "$scratch/kept.err" \
   "$exe" cut001.rep) || status=$?
rm "$kept/cut001.rep"
check "a stop (Problem #107) keeps the earlier converted report" \
  '[ $status = 107 ] && [ "$(listing "$kept")" = "$before" ] &&
   [ "$(head -1 "$scratch/kept.err" | tr -d "\r")" = "Problem #107" ]'
# The earlier report held open by another program: shared with nobody, it
# cannot be read to check it, and the run ends at once with the I/O error
# naming it as given. Held as a viewer holds it (shared for reading and
# writing, not for deletion), the replacement is tried again for 2
# seconds, then the run ends with that error, the report as it was and no
# file left; either way the line after the error says that another program
# holds it. Let go meanwhile, the report is replaced.
probe="$root/build-windows/platform_probe.exe"
# hold_open HOW FOLDER NAME: platform_probe.exe holds FOLDER/NAME (HOW:
# hold, shared with nobody, or view, as a viewer holds it) until file
# descriptor 6 is closed; returns once the file is held. (Also used by
# .ci/windows-command.sh.)
hold_open() {
  rm -f "$scratch/hold-input"
  mkfifo "$scratch/hold-input"
  (cd "$2" && "$wine" "$probe" "$1" "$3" <"$scratch/hold-input" \
     >"$scratch/hold.out" 2>&1) &
  exec 6>"$scratch/hold-input"
  for _ in $(seq 300); do
    grep -q held "$scratch/hold.out" 2>/dev/null && break
    sleep 0.1
  done
}
before=$(listing "$kept")
for how in hold view; do
  hold_open $how "$kept" Mutan001.rep
  status=0
  (cd "$kept" && wine_run /dev/null "$scratch/held.out" "$scratch/held.err" \
     "$exe" turn001.rep) || status=$?
  exec 6>&-
  wait
  check "a report held open elsewhere ($how) stays as it was (status 13)" \
    '[ $status = 13 ] && [ "$(listing "$kept")" = "$before" ] &&
     [ "$(tr -d "\r" <"$scratch/held.err")" = "Mutan001.rep: Permission denied
kt2quor: Mutan001.rep: open in another program: close it and run again" ]'
done
hold_open view "$kept" Mutan001.rep
status=0
(cd "$kept" && wine_run /dev/null "$scratch/held.out" "$scratch/held.err" \
   "$exe" turn001.rep) 6>&- &
converter=$!
sleep 1
exec 6>&-
wait $converter || status=$?
wait
check "a report let go within 2 seconds is replaced" \
  '[ $status = 0 ] && [ "$(cd "$kept" && ls | tr "\n" " ")" = \
     "Mutan000.rep Mutan001.rep example.mkt turn000.rep turn001.rep " ] &&
   head -1 "$kept/Mutan001.rep" | grep -q "Report for Orvane QUOR"'

source .ci/windows-command.sh

if [ $failed = 0 ]; then
  echo "Windows build: all checks passed."
else
  echo "Windows build: some checks failed."
fi
exit $failed

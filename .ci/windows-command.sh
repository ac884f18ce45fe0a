# Sourced by .ci/windows.sh once its helpers and the wine prefix are there:
# a command of reports as Windows gives it, and what the .exe files carry.
#  6. The platform calls, one by one (platform_probe.exe): a wildcard in a
#     parameter's last part stands for the files it matches in its folder,
#     in the order of their names, or for itself; the reserved device
#     names, in any case and with any extension; a check of an output name
#     writes nothing and leaves nothing; a process started on a terminal
#     is alone on the console wine makes for it, one started by cmd is not.
#  7. kt2quor.exe: "*.rep" as cmd passes it converts the reports in turn
#     order; three reports given convert in turn order with none replaced;
#     NUL and aux.rep as outputs are refused with status 5 and change
#     nothing; a case variant of a KT report is that report, never an
#     output to write over.
#  8. Help as Windows asks for it (/?, -?, /h, /help in any case), and
#     the start from the desktop as far as wine shows it: alone on its
#     console, the run works in its first report's folder and waits for a
#     key after "Press any key to close this window."; from cmd it does
#     neither.
#     mktdump.exe alone on its console waits for a key as well.
#  9. Windows' own errors and options: a report that another program holds
#     open without sharing, a read-only store, /version and /x, an output
#     on a drive that does not exist.
# 10. The version resource and the manifest, read back from each .exe.

probe="$root/build-windows/platform_probe.exe"
# A program as cmd is given it: its Windows name on wine's drive Z:.
windows_name() { printf 'Z:%s' "${1//\//\\}"; }
# probe_says FOLDER ARG...: what platform_probe.exe prints, run in FOLDER.
probe_says() {
  local folder=$1
  shift
  (cd "$folder" && wine_run /dev/null "$scratch/probe.out" "$scratch/probe.err" \
     "$probe" "$@" >&2) || true
  tr -d '\r' <"$scratch/probe.out"
}
# as_lines WORD...: the words one a line, as the probe prints names.
as_lines() { printf '%s\n' "$@"; }

echo "== platform calls of a command of reports"
calls="$scratch/calls"
mkdir -p "$calls/sub" "$calls/turn009.rep"
cp examples/game/turn000.rep examples/game/turn001.rep \
   examples/game/turn002.rep "$calls"/
touch "$calls/Turn010.REP" "$calls/notes.report" "$calls/sub/turn005.rep"
# Each row: a parameter, then the names it stands for. turn009.rep is a
# folder, and notes.report no match for *.rep.
while IFS='|' read -r parameter names; do
  read -ra expected <<<"$names"
  check "the parameter $parameter stands for ${expected[*]}" \
    '[ "$(probe_says "$calls" expand "$parameter")" = \
       "$(as_lines "${expected[@]}")" ]'
done <<'EOF'
turn*.rep|turn000.rep turn001.rep turn002.rep Turn010.REP
*.rep|turn000.rep turn001.rep turn002.rep Turn010.REP
T?RN00?.REP|turn000.rep turn001.rep turn002.rep
sub\*.rep|sub\turn005.rep
sub/t?rn*|sub/turn005.rep
none*.rep|none*.rep
missing\*.rep|missing\*.rep
s?b\turn005.rep|s?b\turn005.rep
turn000.rep|turn000.rep
EOF
for name in NUL nul aux.rep 'sub\CON' Com1.txt LPT9 nul. 'nul .rep' prn: \
            aux.. con.a.b 'CONOUT$' 'conin$'; do
  check "$name is a device" \
    '[ "$(probe_says "$calls" device "$name")" = device ]'
done
for name in lpt0 COM10 nulx N:ul 'nul\x.rep' turn000.rep; do
  check "$name is no device" \
    '[ "$(probe_says "$calls" device "$name")" = "no device" ]'
done
before=$(listing "$calls")
while read -r name number; do
  check "making $name would give error $number" \
    '[ "$(probe_says "$calls" making "$name")" = "$number" ]'
done <<'EOF'
new.rep 0
turn000.rep 0
sub 21
missing\x.rep 2
bad|name 22
EOF
check "the checks of making wrote nothing and left nothing" \
  '[ "$(listing "$calls")" = "$before" ]'
# On a terminal wine gives the program a console of its own, as the
# desktop does; cmd shares its console with what it starts. on_terminal
# PROGRAM ARG...: what the run shows there, without the terminal's
# controls; run once more when wine did not start it.
on_terminal() {
  local typed said attempt
  typed=$(printf '%q ' "$@")
  for attempt in first second; do
    said=$(script -qec "$typed" /dev/null </dev/null |
             sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r') || true
    [ -n "$said" ] && ! grep -q 'wine client error' <<<"$said" && break
    echo "wine did not start $typed on a terminal ($attempt run)" >&2
  done
  printf '%s\n' "$said"
}
check "a program started on a terminal is alone on its console" \
  '[ "$(on_terminal "$wine" "$probe" alone)" = alone ]'
check "a program started by cmd shares its console" \
  '[ "$(on_terminal "$wine" cmd /c "$(windows_name "$probe")" alone)" = shared ]'

echo "== kt2quor.exe: a command of reports"
# The reports of turns 2, 1 and 0 under names in the other order: cmd
# passes *.rep as typed, kt2quor.exe finds a.rep b.rep c.rep and converts
# them by turn, as kt2quor does with the names its shell gives it.
new_folders wildcard
for os in linux windows; do
  cp examples/game/turn002.rep "$scratch/wildcard-$os/a.rep"
  cp examples/game/turn001.rep "$scratch/wildcard-$os/b.rep"
  cp examples/game/turn000.rep "$scratch/wildcard-$os/c.rep"
done
run_pair wildcard /dev/null a.rep b.rep c.rep -- \
  cmd /c "$(windows_name "$exe")" '*.rep'
check "*.rep converts turns 0, 1 and 2 and keeps the reports" \
  '[ "$(cat "$scratch/console/windows.status")" = 0 ] &&
   cmp -s "$scratch/wildcard-windows/a.rep" examples/game/turn002.rep &&
   cmp -s "$scratch/wildcard-windows/c.rep" examples/game/turn000.rep &&
   [ -f "$scratch/wildcard-windows/Mutan000.rep" ] &&
   [ -f "$scratch/wildcard-windows/Mutan002.rep" ]'

new_folders three
add_inputs three examples/game
run_both three /dev/null turn002.rep turn000.rep turn001.rep
check "three reports given convert, none replaced" \
  '[ "$(cat "$scratch/console/windows.status")" = 0 ] &&
   (for turn in 0 1 2; do
      cmp -s "$scratch/three-windows/turn00$turn.rep" \
        examples/game/turn00$turn.rep &&
        [ -f "$scratch/three-windows/Mutan00$turn.rep" ] || exit 1
    done)'

# *.rep twice in a row: the first converts every turn, the second finds
# each converted already (and the converted reports left out) and changes
# nothing, with status 0 and no banner.
new_folders twice
add_inputs twice examples/game
run_pair twice /dev/null turn000.rep turn001.rep turn002.rep turn003.rep -- \
  cmd /c "$(windows_name "$exe")" '*.rep'
check "*.rep converts turns 0 to 3" \
  '[ "$(cat "$scratch/console/windows.status")" = 0 ] &&
   [ -f "$scratch/twice-windows/Mutan003.rep" ]'
twice_before=$(listing "$scratch/twice-windows")
run_pair twice /dev/null Mutan000.rep Mutan001.rep Mutan002.rep \
  Mutan003.rep turn000.rep turn001.rep turn002.rep turn003.rep -- \
  cmd /c "$(windows_name "$exe")" '*.rep'
check "*.rep again has nothing to convert and changes nothing" \
  '[ "$(cat "$scratch/console/windows.status")" = 0 ] &&
   [ ! -s "$scratch/console/windows.out" ] &&
   [ "$(tr -d "\r" <"$scratch/console/windows.err" | tail -n 1)" = \
     "kt2quor: nothing to convert: every report named is converted already" ] &&
   [ "$(listing "$scratch/twice-windows")" = "$twice_before" ]'

# A report named by its full path from another folder, with its game's
# store beside it there, is refused before anything is asked or built.
beside="$scratch/beside"
mkdir -p "$beside/game"
cp examples/game/turn000.rep examples/game/turn001.rep "$beside/game"/
(cd "$beside/game" && wine_run /dev/null "$names/beside.out" \
   "$names/beside.err" "$exe" turn000.rep) || true
game_folder=$(windows_name "$beside/game")
refused_as "$(printf '%s\nkt2quor: %s: %s (cd /d %s), %s' \
  "Planet store example.mkt is beside the report in $game_folder, not in this folder" \
  "$game_folder\\example.mkt" \
  "the game's planet store; to convert against it, run kt2quor in that folder" \
  "$game_folder" \
  "or copy the report into this folder to start a new store here")" \
  "$beside" "$game_folder\\turn001.rep"

devices="$scratch/devices"
mkdir -p "$devices"
cp examples/game/turn000.rep examples/game/turn001.rep "$devices"/
# a_device OUTPUT TURN: the refusal of OUTPUT, converting turn00TURN.rep.
a_device() {
  printf 'Output report %s is not a regular file\nkt2quor: %s: %s; %s' \
    "$1" "$1" "Windows keeps that name for a device" \
    "give the output another name, as in kt2quor turn00$2.rep quor00$2.rep"
}
for output in NUL aux.rep 'CONOUT$'; do
  refused_as "$(a_device "$output" 0)" "$devices" turn000.rep "$output"
done
(cd "$devices" && wine_run /dev/null "$scratch/run.out" "$scratch/run.err" \
   "$exe" turn000.rep) || true
for output in nul aux.rep; do
  refused_as "$(a_device "$output" 1)" "$devices" turn001.rep "$output"
done

# TURN002.REP is the KT report turn002.rep: given after turn003.rep it is
# a report of the command, converted before it under its own output name
# and never written over. A KT report whose name is the default output's
# in another case (MUTAN002.REP for Mutan002.rep) refuses the run.
cased="$scratch/cased"
mkdir -p "$cased-linux" "$cased-windows"
for os in linux windows; do
  cp examples/game/turn00[0-3].rep "$cased-$os"/
done
(cd "$cased-linux" && "$root/build-winlinux/kt2quor" turn000.rep &&
   "$root/build-winlinux/kt2quor" turn001.rep &&
   "$root/build-winlinux/kt2quor" turn003.rep turn002.rep) >/dev/null 2>&1 ||
  true
status=0
for turn in 0 1; do
  (cd "$cased-windows" && wine_run /dev/null "$scratch/run.out" \
     "$scratch/run.err" "$exe" turn00$turn.rep) || status=$?
done
(cd "$cased-windows" && wine_run /dev/null "$scratch/run.out" \
   "$scratch/run.err" "$exe" turn003.rep TURN002.REP) || status=$?
check "turn003.rep TURN002.REP converts both, turn002.rep unchanged" \
  '[ $status = 0 ] && same_folders "$cased-linux" "$cased-windows" &&
   cmp -s "$cased-windows/turn002.rep" examples/game/turn002.rep'
mkdir -p "$cased/default"
cp examples/game/turn000.rep examples/game/turn001.rep "$cased/default"/
cp examples/game/turn001.rep "$cased/default/MUTAN001.REP"
refused_as "Output report would overwrite an input file
kt2quor: Mutan001.rep: a KT report has the name this conversion takes, and a report is never written over; give an output name, as in kt2quor turn001.rep quor001.rep" \
  "$cased/default" turn001.rep

echo "== kt2quor.exe: help, and a start from the desktop"
for program in "$exe" "$dump"; do
  wine_run /dev/null "$scratch/long-help.out" /dev/null "$program" --help ||
    true
  for option in /? -? /h /H /help /HELP; do
    status=0
    wine_run /dev/null "$scratch/help.out" "$scratch/help.err" \
      "$program" "$option" || status=$?
    check "$(basename "$program") $option shows the help with status 0" \
      '[ $status = 0 ] && [ -s "$scratch/help.out" ] &&
       cmp -s "$scratch/help.out" "$scratch/long-help.out"'
  done
done

# desktop_run FOLDER OUT [ARG...]: kt2quor.exe on a console of its own (a
# terminal, on which wine makes one for it, as the desktop does), in
# FOLDER, its console in OUT, its keys from a pipe. Once the closing
# question shows, the run must still wait a second later ($waited 1);
# then it is given a key. Its status in $status.
desktop_run() {
  local folder=$1 out=$2 input="$scratch/desktop-input" typed attempt
  shift 2
  typed=$(printf '%q ' "$wine" "${desktop_program:-$exe}" "$@")
  for attempt in first second; do
    rm -f "$input" "$out.status"
    mkfifo "$input"
    (ended=0
     cd "$folder" && script -qfec "$typed" /dev/null <"$input" >"$out" 2>&1 ||
       ended=$?
     echo $ended >"$out.status") &
    exec 4>"$input"
    waited=0
    for _ in $(seq 600); do
      if sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$out" 2>/dev/null | tr -d '\r\n' |
         grep -q 'Press any key to close this window\.'; then
        sleep 1
        [ -s "$out.status" ] || waited=1
        break
      fi
      [ -s "$out.status" ] && break
      sleep 0.1
    done
    (trap '' PIPE; printf 'x' >&4) 2>/dev/null || true
    exec 4>&-
    wait $!
    status=$(cat "$out.status")
    wine_failed_to_start "$status" "$out" /dev/null || return 0
    echo "wine did not start $typed on a console ($attempt run)"
  done
}
desktop="$scratch/desktop"
mkdir -p "$desktop/game"
cp examples/game/turn000.rep "$desktop/game"/
# A report dropped on the program is given by its full name.
desktop_run "$desktop" "$scratch/desktop.console" \
  "$(windows_name "$desktop/game/turn000.rep")"
check "alone on its console, a run works beside its report and waits for a key" \
  '[ $status = 0 ] && [ $waited = 1 ] &&
   [ "$(ls "$desktop" | tr "\n" " ")" = "game " ] &&
   [ "$(ls "$desktop/game" | tr "\n" " ")" = \
     "Mutan000.rep example.mkt turn000.rep " ]'
desktop_run "$desktop" "$scratch/desktop-alone.console"
check "alone on its console with no report, the usage shows and waits" \
  '[ $waited = 1 ] && grep -q USAGE "$scratch/desktop-alone.console"'
prompt="$scratch/prompt"
mkdir -p "$prompt/game"
cp examples/game/turn000.rep "$prompt/game"/
(cd "$prompt" && on_terminal "$wine" cmd /c "$(windows_name "$exe")" \
   'game\turn000.rep' >"$scratch/prompt.console")
check "started by cmd, a run stays in its folder and does not wait" \
  '! grep -q "Press any key" "$scratch/prompt.console" &&
   [ "$(ls "$prompt" | tr "\n" " ")" = "Mutan000.rep example.mkt game " ]'

# mktdump.exe alone on its console lists the store, then waits as well.
desktop_program=$dump desktop_run "$desktop/game" "$scratch/dump-alone.console" \
  example.mkt
check "mktdump.exe alone on its console lists the store and waits for a key" \
  '[ $status = 0 ] && [ $waited = 1 ] &&
   sed "s/\x1b\[[0-9;?]*[A-Za-z]//g" "$scratch/dump-alone.console" |
     grep -q "Resources"'

echo "== kt2quor.exe and mktdump.exe: Windows' own errors and options"
errors="$scratch/errors"
mkdir -p "$errors"
cp examples/game/turn000.rep examples/game/turn001.rep "$errors"/
(cd "$errors" && wine_run /dev/null "$scratch/run.out" "$scratch/run.err" \
   "$exe" turn000.rep) || true
# ends_as STATUS TEXT ARG...: kt2quor.exe run in $errors ends with STATUS
# and the standard error TEXT, and nothing in $errors changes.
ends_as() {
  local want=$1 text=$2 before status=0
  shift 2
  before=$(listing "$errors")
  (cd "$errors" && wine_run /dev/null "$scratch/ends.out" "$scratch/ends.err" \
     "$exe" "$@") || status=$?
  check "$* ends with status $want and its lines, nothing written" \
    '[ $status = "$want" ] && [ "$(listing "$errors")" = "$before" ] &&
     [ "$(tr -d "\r" <"$scratch/ends.err")" = "$text" ]'
}
# A report that another program holds open, shared with nobody.
hold_open hold "$errors" turn001.rep
ends_as 2 "File not found
kt2quor: turn001.rep: open in another program: close it and run again" \
  turn001.rep
exec 6>&-
wait $!
# A store whose read-only attribute is set: wine shows the missing write
# bits so, but lets root write such a file; an immutable file it may not.
chmod a-w "$errors/example.mkt"
if chattr +i "$errors/example.mkt" 2>/dev/null; then
  ends_as 13 "example.mkt: Permission denied
kt2quor: example.mkt: read-only; make it writable (attrib -r example.mkt) and run again" \
    turn001.rep
  chattr -i "$errors/example.mkt"
else
  echo "not checked: a read-only store (no immutable files here)"
fi
chmod u+w "$errors/example.mkt"
for option in /version /VERSION --Version; do
  status=0
  wine_run /dev/null "$scratch/version.out" "$scratch/version.err" \
    "$exe" "$option" || status=$?
  check "kt2quor.exe $option shows the version" \
    '[ $status = 0 ] && [ ! -s "$scratch/version.err" ] &&
     grep -q "^Version " "$scratch/version.out"'
  status=0
  wine_run /dev/null "$scratch/version.out" "$scratch/version.err" \
    "$dump" "$option" || status=$?
  check "mktdump.exe $option shows the version" \
    '[ $status = 0 ] && grep -q "^mktdump [0-9]" "$scratch/version.out"'
done
ends_as 1 "USAGE kt2quor.exe <rep.rep> [<outrep.rep>]
kt2quor: unknown option /x" /x
# An output on a drive the system does not have (wine has no N: here): a
# drive cannot be made, as a missing folder can.
rm -f "$WINEPREFIX/dosdevices/n:"
ends_as 2 "N:new.rep: No such file or directory
kt2quor: N:new.rep: there is no drive N: on this computer; give a name on a drive that exists" \
  turn001.rep N:new.rep

echo "== the version resource and the manifest of the .exe files"
version=$(sed -n 's/^project(kt2quor VERSION \([0-9][0-9.]*\) .*/\1/p' \
            CMakeLists.txt)
numbers=$version
while [ "$(tr -cd . <<<"$numbers" | wc -c)" -lt 3 ]; do numbers+=.0; done
for program in "$exe" "$dump"; do
  name=$(basename "$program" .exe)
  python3 .ci/pe_resources.py version "$program" >"$scratch/version.txt" ||
    true
  check "$name.exe carries product kt2quor, version $version" \
    'grep -qx "fixed FileVersion $numbers" "$scratch/version.txt" &&
     grep -qx "fixed ProductVersion $numbers" "$scratch/version.txt" &&
     grep -qx "string ProductName kt2quor" "$scratch/version.txt" &&
     grep -qx "string FileVersion $version" "$scratch/version.txt" &&
     grep -qx "string ProductVersion $version" "$scratch/version.txt" &&
     grep -qx "string OriginalFilename $name.exe" "$scratch/version.txt" &&
     grep -q "^string FileDescription ." "$scratch/version.txt"'
  python3 .ci/pe_resources.py manifest "$program" >"$scratch/manifest.xml" ||
    true
  check "$name.exe carries its manifest: asInvoker, Windows 7 to 11, long paths" \
    'grep -q "level=\"asInvoker\"" "$scratch/manifest.xml" &&
     grep -q "<longPathAware[^>]*>true</longPathAware>" "$scratch/manifest.xml" &&
     [ "$(grep -c "<supportedOS Id=" "$scratch/manifest.xml")" = 4 ]'
done

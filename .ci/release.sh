#!/usr/bin/env bash
# The release files: tools/release.sh runs from this clean clone, and each
# file it makes is then taken as a user takes it.
#  1. lintian reports no error (E:) and no warning (W:) on the .deb; every
#     tag it gives shows.
#  2. The .deb holds the players' guide (and not the developers' README)
#     and the example game with its expected results, one folder per turn.
#     It is installed with dpkg -i and used: both tools' --version,
#     man -w, and the example game converted turn by turn in a scratch
#     folder with the installed kt2quor, as examples/expected says (the
#     planet numbers drawn for the groups in space aside). dpkg -r then
#     removes it, and none of its files is left.
#  3. The zip is unpacked: it holds the example game and its expected
#     results, its texts end their lines with CR LF, its README.txt and
#     CHANGELOG.txt hold no Linux command (./, printf, awk, grep), and its
#     kt2quor.exe converts the example game under wine with the same
#     results (a run that wine fails to start is run once more).
#  4. The source archive is unpacked into an empty folder, where the
#     README's two commands (the example script, and the build and test
#     command) pass, and the uninstall target removes what an install
#     from there put in place.
#  5. sha256sum -c SHA256SUMS passes, and tools/release.sh run again, from
#     a clone in another folder, gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source .ci/wine.sh

missing=()
need() { command -v "$1" >/dev/null || missing+=("$2"); }
need cmake cmake
need g++ g++
need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
need dpkg-shlibdeps dpkg-dev
need lintian lintian
need zip zip
need unzip unzip
need groff groff-base
need man man-db
[ -x "$wine" ] || missing+=(wine64)
[ -e /usr/lib/x86_64-linux-gnu/cmake/GTest/GTestConfig.cmake ] ||
  [ -e /usr/lib/cmake/GTest/GTestConfig.cmake ] || missing+=(libgtest-dev)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

source tools/release_names.sh

scratch=$(mktemp -d)
installed=0
cleanup() {
  stop_wine
  [ $installed = 0 ] || dpkg -r kt2quor >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }

echo "== tools/release.sh"
bash tools/release.sh
dist=$root/dist

echo "== lintian"
lintian -EvIL +pedantic --display-experimental "$dist/$deb" 2>&1 |
  grep -v 'running with root privileges' | tee "$scratch/lintian.txt" || true
if grep -q '^[EW]:' "$scratch/lintian.txt"; then
  fail "lintian reports errors or warnings"
fi

# expected_files PREFIX: the files of examples/expected as a package holds
# them under PREFIX, in the same folders (one per turn, named after the
# turn's report), each line "SOURCE PACKAGED".
expected_files() {
  local file
  for file in examples/expected/*/*; do
    echo "$file $1/${file#examples/expected/}"
  done
}

# The converted report with the planet numbers drawn at random masked, by
# the end-to-end runner, as the tests and .ci/windows.sh mask them (built
# here alike, whatever an earlier configure left in its cache).
echo "== e2e_runner, which masks the drawn planets"
cmake -S . -B build-ci-release -DCMAKE_BUILD_TYPE=Release \
  -DKT2QUOR_SANITIZE=OFF -DKT2QUOR_TESTS=OFF -DKT2QUOR_E2E_RUNNER=ON >/dev/null
cmake --build build-ci-release -j"$(nproc)" --target e2e_runner >/dev/null
mask_draws() { "$root/build-ci-release/e2e_runner" --mask-draws "$1"; }

# check_game WHAT CONVERT DUMP: the example game, turn by turn, in a fresh
# folder. CONVERT REPORT runs the converter there, its console in the files
# out and err; DUMP STORE prints a store. After each report the folder holds
# what examples/expected says in the folder named after the report: the
# console (CR LF taken as LF) and status, the converted report (drawn
# planets masked) and the store's dump; nothing else is made.
check_game() {
  local what=$1 convert=$2 dump=$3 folder=$scratch/game-$1 report
  mkdir -p "$folder"
  cp examples/game/*.rep "$folder/"
  local made=("$folder"/*.rep)
  for report in $(cd examples/game && ls turn*.rep | sort); do
    local turn=${report%.rep}
    local expected=$root/examples/expected/$turn status=0 file same=1
    (cd "$folder" && "$convert" "$report") || status=$?
    [ "$status" = "$(cat "$expected/status")" ] || same=0
    cmp -s <(tr -d '\r' <"$folder/out") "$expected/stdout" || same=0
    if [ -e "$expected/stderr" ]; then
      cmp -s <(tr -d '\r' <"$folder/err") "$expected/stderr" || same=0
    else
      [ ! -s "$folder/err" ] || same=0
    fi
    for file in "$expected"/*; do
      case $(basename "$file") in
        stdout | stderr | status) ;;
        *.mkt.dump)
          local store=$folder/$(basename "$file" .dump)
          cmp -s <(cd "$folder" && "$dump" "$(basename "$store")" |
                   tr -d '\r' | grep -v '^#') "$file" || same=0 ;;
        *)
          made+=("$folder/$(basename "$file")")
          cmp -s <(mask_draws "$folder/$(basename "$file")") \
                 <(mask_draws "$file") || same=0 ;;
      esac
    done
    rm -f "$folder/out" "$folder/err"
    if [ $same = 1 ]; then
      echo "same: $what $report"
    else
      fail "$what $report: not as examples/expected/$turn (status $status)"
    fi
  done
  [ "$(cd "$folder" && ls | sort)" = "$(for f in "${made[@]}" \
      "$folder"/*.mkt; do basename "$f"; done | sort -u)" ] ||
    fail "$what: other files in the game folder: $(cd "$folder" && ls | tr '\n' ' ')"
}

echo "== the .deb installed with dpkg -i"
dpkg-deb -c "$dist/$deb" | awk '{ print substr($6, 2) }' >"$scratch/deb-files"
for path in /usr/bin/kt2quor /usr/bin/mktdump \
            /usr/share/man/man1/kt2quor.1.gz /usr/share/man/man1/mktdump.1.gz \
            /usr/share/doc/kt2quor/changelog.gz /usr/share/doc/kt2quor/copyright \
            /usr/share/doc/kt2quor/guide.txt; do
  grep -qx "$path" "$scratch/deb-files" || fail "the .deb lacks $path"
done
for report in examples/game/*.rep; do
  path=/usr/share/doc/kt2quor/examples/game/$(basename "$report")
  grep -qx "$path" "$scratch/deb-files" || fail "the .deb lacks $path"
done
while read -r source path; do
  grep -qx "$path" "$scratch/deb-files" || fail "the .deb lacks $path"
done < <(expected_files /usr/share/doc/kt2quor/examples/expected)
! grep -q README "$scratch/deb-files" ||
  fail "the .deb holds the developers' README"
installed=1
dpkg -i "$dist/$deb"
banner=$'Rep-converter Orvane v3.5x/KT -> Orvane QUOR\nVersion '$version
[ "$(/usr/bin/kt2quor --version)" = "$banner" ] ||
  fail "kt2quor --version: $(/usr/bin/kt2quor --version)"
[ "$(/usr/bin/mktdump --version)" = "mktdump $version" ] ||
  fail "mktdump --version: $(/usr/bin/mktdump --version)"
man -w kt2quor mktdump || fail "man -w kt2quor mktdump"
installed_kt2quor() { /usr/bin/kt2quor "$1" </dev/null >out 2>err; }
check_game installed installed_kt2quor /usr/bin/mktdump
dpkg -r kt2quor
installed=0
[ "$(dpkg-query -W -f='${db:Status-Status}' kt2quor 2>/dev/null)" != installed ] ||
  fail "dpkg -r left kt2quor installed"
while IFS= read -r path; do
  [ -d "$path" ] && continue  # folders such as /usr/bin stay
  [ ! -e "$path" ] && [ ! -L "$path" ] || fail "dpkg -r left $path"
done <"$scratch/deb-files"
[ ! -e /usr/share/doc/kt2quor ] || fail "dpkg -r left /usr/share/doc/kt2quor"

# crlf_file FILE: whether every line of FILE, the last too, ends with CR LF.
crlf_file() {
  local lf
  lf=$(tr -cd '\n' <"$1" | wc -c)
  [ "$lf" != 0 ] && [ "$(tr -cd '\r' <"$1" | wc -c)" = "$lf" ] &&
    [ "$(grep -c $'\r$' "$1")" = "$lf" ] && [ "$(tail -c1 "$1")" = "" ]
}

echo "== the zip under wine"
unzip -q "$dist/$zip" -d "$scratch/zip"
[ "$(ls "$scratch/zip")" = "$name" ] || fail "the zip holds $(ls "$scratch/zip")"
windows=$scratch/zip/$name
for text in README.txt CHANGELOG.txt; do
  crlf_file "$windows/$text" || fail "$text does not end every line with CR LF"
  # A command of a Linux shell, or a path written the Linux way.
  if grep -nE '\./|printf|awk|grep' "$windows/$text"; then
    fail "$text holds a Linux command"
  fi
done
while read -r source path; do
  if [ ! -f "$windows/$path" ]; then
    fail "the zip lacks $path"
  elif ! crlf_file "$windows/$path" ||
       ! cmp -s <(tr -d '\r' <"$windows/$path") <(tr -d '\r' <"$source"); then
    fail "the zip's $path is not $source with CR LF"
  fi
done < <(expected_files expected)
start_wine "$scratch/wine"
wine_kt2quor() { wine_run /dev/null out err "$windows/kt2quor.exe" "$1"; }
wine_mktdump() {
  wine_run /dev/null "$scratch/mktdump.out" "$scratch/mktdump.err" \
    "$windows/mktdump.exe" "$1" >&2
  cat "$scratch/mktdump.out"
}
check_game wine wine_kt2quor wine_mktdump
cmp -s <(cd "$windows/example" && ls) <(cd examples/game && ls) ||
  fail "the zip's example folder is not the example game"

echo "== the source archive in an empty folder"
mkdir "$scratch/source"
tar -xzf "$dist/$tarball" -C "$scratch/source"
[ "$(ls -A "$scratch/source")" = "$name" ] ||
  fail "the source archive holds $(ls -A "$scratch/source")"
(cd "$scratch/source/$name" &&
  bash examples/convert-example.sh >"$scratch/example.txt" &&
  cmake -S . -B build-tests -DKT2QUOR_TESTS=ON >/dev/null &&
  cmake --build build-tests -j"$(nproc)" >/dev/null &&
  ctest --test-dir build-tests --output-on-failure >"$scratch/ctest.txt") ||
  { cat "$scratch/example.txt" "$scratch/ctest.txt" 2>/dev/null
    fail "the README's commands in the unpacked source"; }
grep 'tests passed' "$scratch/ctest.txt" || true
prefix=$scratch/prefix
cmake --install "$scratch/source/$name/build" --prefix "$prefix" --strip \
  >/dev/null || fail "cmake --install from the unpacked source"
[ -x "$prefix/bin/kt2quor" ] || fail "cmake --install put no kt2quor in place"
cmake --build "$scratch/source/$name/build" --target uninstall >/dev/null ||
  fail "the uninstall target"
[ -z "$(find "$prefix" ! -type d)" ] ||
  fail "uninstall left $(find "$prefix" ! -type d | tr '\n' ' ')"

echo "== sums, and a second run from another folder"
(cd "$dist" && sha256sum -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS"
git clone -q "$root" "$scratch/again"
(cd "$scratch/again" && bash tools/release.sh >/dev/null)
for file in "$dist"/*; do
  cmp "$file" "$scratch/again/dist/$(basename "$file")" ||
    fail "a second run gave other bytes for $(basename "$file")"
done
[ "$(ls "$dist")" = "$(ls "$scratch/again/dist")" ] ||
  fail "a second run made other files"

if [ $failed = 0 ]; then
  echo "Release files: all checks passed in $SECONDS s."
else
  echo "Release files: some checks failed ($SECONDS s)."
fi
exit $failed

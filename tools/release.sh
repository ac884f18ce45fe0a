#!/usr/bin/env bash
# Makes the release files of the checked-out commit in dist/ (made anew):
#   kt2quor_VERSION_amd64.deb            the Debian package
#   kt2quor-VERSION-windows-x86_64.zip   the Windows executables, the guide
#                                        and the example game with its
#                                        expected results
#   kt2quor-VERSION.tar.gz               the source of the commit
#   SHA256SUMS                           over the three
# VERSION is the one in CMakeLists.txt's project(); tools/release_names.sh
# reads it and gives the file names. Everything is built from the source
# archive, so the packages hold the commit and nothing of the working tree.
# Two runs on the same commit give the same bytes: every time stamp is the
# commit's date (SOURCE_DATE_EPOCH), archive entries are sorted and owned
# by root, and no build path is kept in the executables.
#
# Needs git, cmake, g++, the mingw-w64 compiler (g++-mingw-w64-x86-64-posix),
# dpkg-dev, python3 and zip.
#
#   tools/release.sh [-j N]   N jobs for each build (default: every processor)
set -euo pipefail
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case $1 in
    -j) [ $# -ge 2 ] || { echo "-j needs a job count" >&2; exit 1; }
        jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    *) echo "usage: tools/release.sh [-j N]" >&2; exit 1 ;;
  esac
done
case $jobs in
  '' | *[!0-9]* | 0*) echo "-j takes a job count of 1 or more, not '$jobs'" >&2
                      exit 1 ;;
esac
cd "$(dirname "$0")/.."
root=$(pwd)

missing=()
for tool in git cmake g++ x86_64-w64-mingw32-g++-posix dpkg-deb \
            dpkg-shlibdeps dpkg-buildflags python3 zip gzip sha256sum; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Missing: ${missing[*]} (Debian: apt-get install cmake g++" \
       "g++-mingw-w64-x86-64-posix dpkg-dev python3 zip)" >&2
  exit 1
fi

source tools/release_names.sh

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "Note: the working tree has changes; the release holds the commit" \
       "$(git rev-parse --short HEAD) without them."
fi
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
umask 022
# The flags of the builds are the ones given here, whatever the caller set.
unset CFLAGS CPPFLAGS CXXFLAGS LDFLAGS

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
out=$scratch/dist
mkdir -p "$out"

# Every file and folder of a tree with the commit's date as its time, and
# the modes of a package: folders and executables rwxr-xr-x, files rw-r--r--.
settle_tree() {
  find "$1" -type d -exec chmod 0755 {} +
  find "$1" -type f -perm /0111 -exec chmod 0755 {} +
  find "$1" -type f ! -perm /0111 -exec chmod 0644 {} +
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# The text with CR LF line ends.
crlf() { sed 's/\r$//; s/$/\r/' "$@"; }

# CHANGELOG.md (Keep a Changelog) in the layout of a Debian changelog:
# one entry per version, its headings as "Added:" lines and its items as
# "*" items, signed by MAINTAINER at midnight of the version's date.
debian_changelog() {
  awk -v maintainer="$2" '
    function close_entry() {
      if (open) printf "\n -- %s  %s\n\n", maintainer, date
      open = 0
    }
    /^## \[[0-9]/ {
      close_entry()
      version = $2; gsub(/[][]/, "", version)
      when = "date -u -R -d " $4
      when | getline date
      close(when)
      printf "kt2quor (%s) unstable; urgency=medium\n", version
      open = 1
      next
    }
    /^## / { close_entry(); next }
    !open || /^$/ { next }
    /^### / { printf "\n  %s:\n", substr($0, 5); next }
    /^- / { printf "  * %s\n", substr($0, 3); next }
    { printf "  %s\n", $0 }
    END { close_entry() }
  ' "$1" | sed '$d'
}

# The players' guide as plain text for SYSTEM (linux or windows) in FILE.
guide() { python3 "$src/tools/render_guide.py" "$1" "$version" \
            "$src/docs/guide.md" "$2"; }

# The example game in FOLDER/GAME and its expected results in
# FOLDER/EXPECTED, one folder per turn named after the turn's report, as
# examples/expected has them. TEXT copies a text file of the results.
example_game() {
  local folder=$1 game=$2 expected=$3 text=$4 turn file
  mkdir -p "$folder/$game"
  cp "$src"/examples/game/*.rep "$folder/$game/"
  for turn in "$src"/examples/expected/*/; do
    turn=$(basename "$turn")
    mkdir -p "$folder/$expected/$turn"
    for file in "$src/examples/expected/$turn"/*; do
      "$text" "$file" >"$folder/$expected/$turn/$(basename "$file")"
    done
  done
}

echo "== source archive $tarball"
git -c tar.umask=022 archive --format=tar --prefix="$name/" HEAD |
  gzip -9n >"$out/$tarball"
tar -xzf "$out/$tarball" -C "$scratch"
src=$scratch/$name

# The compiler sees the sources and the builds as "." and "build".
prefix_maps="-ffile-prefix-map=$src=. -ffile-prefix-map=$scratch=build"

echo "== Debian package $deb"
# Built as Debian builds a package: its hardening flags (without debug
# information, which would be stripped), linked dynamically against the
# system's libraries, stripped; the end-to-end cases run on the same code.
debian_flags() {
  (cd "$src" && DEB_BUILD_MAINT_OPTIONS=hardening=+all \
     DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get "$1")
}
cmake -S "$src" -B "$scratch/build-deb" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr -DKT2QUOR_STATIC=OFF -DKT2QUOR_TESTS=OFF \
  -DKT2QUOR_E2E_RUNNER=ON \
  -DCMAKE_CXX_FLAGS="$(debian_flags CPPFLAGS) $(debian_flags CXXFLAGS) $prefix_maps" \
  -DCMAKE_EXE_LINKER_FLAGS="$(debian_flags LDFLAGS)" >/dev/null
cmake --build "$scratch/build-deb" -j"$jobs" >/dev/null
echo "End-to-end cases on the package's build:"
"$scratch/build-deb/e2e_runner" "$src/tests/e2e/cases"

package=$scratch/deb/debian/kt2quor
DESTDIR=$package cmake --install "$scratch/build-deb" >/dev/null
strip --remove-section=.comment --remove-section=.note \
  "$package/usr/bin/kt2quor" "$package/usr/bin/mktdump"
gzip -9n "$package"/usr/share/man/man1/*.1
doc=$package/usr/share/doc/kt2quor
mkdir -p "$doc" "$package/DEBIAN"
guide linux "$doc/guide.txt"
maintainer=$(sed -n 's/^Maintainer: //p' "$src/packaging/deb-control")
debian_changelog "$src/CHANGELOG.md" "$maintainer" | gzip -9n >"$doc/changelog.gz"
cp "$src/packaging/copyright" "$doc/copyright"
example_game "$doc/examples" game expected cat
overrides=$package/usr/share/lintian/overrides
mkdir -p "$overrides"
cp "$src/packaging/lintian-overrides" "$overrides/kt2quor"
settle_tree "$package"
depends=$(cd "$scratch/deb" &&
  printf 'Source: kt2quor\n\nPackage: kt2quor\nArchitecture: amd64\n' \
    >debian/control &&
  dpkg-shlibdeps -O -edebian/kt2quor/usr/bin/kt2quor \
    -edebian/kt2quor/usr/bin/mktdump | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "dpkg-shlibdeps found no Depends" >&2; exit 1; }
# As dpkg counts it: KiB per file, rounded up, and one per folder.
installed_size=$(find "$package" -path "$package/DEBIAN" -prune -o \
                   \( -type f -printf '%s\n' \) -o \( -type d -printf '1024\n' \) |
                 awk '{ k += int(($1 + 1023) / 1024) } END { print k }')
sed -e "s/@VERSION@/$version/" -e "s/@INSTALLED_SIZE@/$installed_size/" \
    -e "s/@DEPENDS@/$depends/" "$src/packaging/deb-control" \
    >"$package/DEBIAN/control"
(cd "$package" && find usr -type f | sort | xargs md5sum >DEBIAN/md5sums)
settle_tree "$package"
dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$package" \
  "$out/$deb" >/dev/null

echo "== Windows zip $zip"
cmake -S "$src" -B "$scratch/build-windows" \
  --toolchain "$src/cmake/mingw-w64-x86_64.cmake" --no-warn-unused-cli \
  -DCMAKE_BUILD_TYPE=Release -DKT2QUOR_TESTS=OFF -DKT2QUOR_E2E_RUNNER=OFF \
  -DCMAKE_CXX_FLAGS="$prefix_maps" >/dev/null
cmake --build "$scratch/build-windows" -j"$jobs" --target kt2quor mktdump \
  >/dev/null
folder=$scratch/zip/$name
mkdir -p "$folder"
cp "$scratch/build-windows/kt2quor.exe" "$scratch/build-windows/mktdump.exe" \
   "$folder/"
# The guide says all that the manuals say, in the words of cmd.
guide windows "$folder/README.txt"
crlf "$src/CHANGELOG.md" >"$folder/CHANGELOG.txt"
example_game "$folder" example expected crlf
settle_tree "$scratch/zip"
(cd "$scratch/zip" && find "$name" | sort | zip -X -9 -q "$out/$zip" -@)

(cd "$out" && sha256sum "$deb" "$zip" "$tarball" >SHA256SUMS)
rm -rf "$root/dist"
mv "$out" "$root/dist"
echo "Release $version of commit $(git rev-parse --short HEAD) in dist/:"
(cd "$root/dist" && ls -l)

# The release's version and the names of its files, for tools/release.sh
# and .ci/release.sh, which source this file from the top of the source
# tree. The version is the one CMakeLists.txt's project() sets, which the
# build writes into both tools' --version and the man pages; it is read
# from there, never written twice.
version=$(sed -n 's/^project(kt2quor VERSION \([0-9][0-9.]*\) .*/\1/p' \
            CMakeLists.txt)
if [ -z "$version" ]; then
  echo "No version in CMakeLists.txt's project()" >&2
  exit 1
fi
name=kt2quor-$version             # the top folder of the archive and the zip
deb=kt2quor_${version}_amd64.deb  # the Debian package
zip=$name-windows-x86_64.zip      # the Windows executables
tarball=$name.tar.gz              # the source of the commit

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb from this build tree and holds it to what a distribution
# asks: lintian, AppStream's validator, desktop-file-validate, groff's lint of
# the manual pages, dpkg's changelog reader. Unpacks it with dpkg -x and runs
# the unpacked gridora-matrix; as root, also installs it for real with dpkg -i
# and removes it again, and checks that nothing is left behind.
#   package_test.sh SOURCE-DIR BUILD-DIR VERSION APP-ID
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
version=$3
app_id=$4
for tool in cpack dpkg-deb dpkg-parsechangelog desktop-file-validate lintian appstreamcli \
  groff man file; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/install-deps test)"
    exit 77
  fi
done
work=$(mktemp -d)
installed_here=false
cleanup() {
  if $installed_here; then
    dpkg -r gridora >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/support/check.sh"

(cd "$build_dir" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log"
  exit 1
}
deb=$(ls "$work"/out/gridora_*.deb)
arch=$(dpkg --print-architecture)
check "the package is named gridora_${version}_$arch.deb" test "$(basename "$deb")" = "gridora_${version}_$arch.deb"

# lintian: every tag from info up fails; pedantic ones are shown.
lintian --fail-on error,warning,info --info --pedantic "$deb" >"$work/lintian.log" 2>&1 &&
  lintian_ok=true || lintian_ok=false
grep -v 'running with root privileges' "$work/lintian.log" || true
check "lintian reports no error, warning or info" $lintian_ok

root="$work/root"
dpkg -x "$deb" "$root"
share="$root/usr/share"
check "gridora is installed" test -x "$root/usr/bin/gridora"
check "gridora-matrix is installed" test -x "$root/usr/bin/gridora-matrix"
for program in gridora gridora-matrix; do
  check "the packaged $program is stripped" grep -q ', stripped' <(file "$root/usr/bin/$program")
done
check "the build tree's gridora-matrix keeps its symbols" \
  grep -q 'not stripped' <(file "$build_dir/src/cli/gridora-matrix")

desktop="$share/applications/$app_id.desktop"
metainfo="$share/metainfo/$app_id.metainfo.xml"
check "the desktop file is named after the application id" test -s "$desktop"
check "the desktop file is valid" desktop-file-validate "$desktop"
check "the AppStream metadata is installed" test -s "$metainfo"
check "AppStream finds the metadata and its desktop file valid, pedantic notes included" \
  appstreamcli validate-tree --no-net --strict --pedantic "$root"
check "the metadata launches the desktop file" grep -q "<launchable type=\"desktop-id\">$app_id.desktop<" "$metainfo"
check "the metadata dates this version" grep -q "<release version=\"$version\"" "$metainfo"
for size in 16 32 48 64 128 256; do
  check "the ${size}px icon is in hicolor" test -s "$share/icons/hicolor/${size}x${size}/apps/gridora.png"
done
check "the scalable icon is in hicolor" test -s "$share/icons/hicolor/scalable/apps/gridora.svg"

# gzip keeps its level in the header's tenth byte: 2 is the maximum.
gzip_is_maximal() { test "$(od -An -tu1 -j8 -N1 "$1" | tr -d ' ')" = 2; }

doc="$share/doc/gridora"
license_body() { sed -n '/^Copyright (c)/,$p' "$source_dir/LICENSE" | tail -n +3; }
copyright_body() { sed -n '/^License: Expat$/,$p' "$doc/copyright" | tail -n +2 | sed 's/^ //; s/^\.$//'; }
check "the copyright file is in Debian's machine-readable format" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright"
check "the copyright file names the holder of LICENSE" \
  grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")" "$doc/copyright"
check "the copyright file carries the text of LICENSE" cmp -s <(license_body) <(copyright_body)
check "the changelog is compressed at the maximum level" gzip_is_maximal "$doc/changelog.gz"
zcat "$doc/changelog.gz" >"$work/changelog"
check "dpkg reads the changelog, and its newest entry is this version" \
  test "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version"

man1="$share/man/man1"
for page in gridora gridora-matrix; do
  check "$page(1) is compressed at the maximum level" gzip_is_maximal "$man1/$page.1.gz"
  zcat "$man1/$page.1.gz" >"$work/$page.1"
  groff -k -T utf8 -ww -z -man "$work/$page.1" >"$work/$page.groff" 2>&1 || true
  cat "$work/$page.groff"
  check "groff reports nothing on $page(1)" test ! -s "$work/$page.groff"
  MANWIDTH=80 man -l "$work/$page.1" >"$work/$page.txt" 2>/dev/null || true
  check "man renders $page(1) with its name" grep -q "^NAME" "$work/$page.txt"
done
# The page is made from --help: every option there is in the page.
mapfile -t options < <("$build_dir/src/cli/gridora-matrix" --help | grep -oE -- '--[a-z-]+' | sort -u)
missing=()
for option in "${options[@]}"; do
  grep -qF -- "$option" "$work/gridora-matrix.txt" || missing+=("$option")
done
check "gridora-matrix(1) holds every option of --help (${#options[@]})" test "${#missing[@]}" = 0 -a "${#options[@]}" -gt 5

depends=$(dpkg-deb --field "$deb" Depends)
check "dependencies come from the shared libraries (Qt among them)" grep -q 'libqt6widgets6' <<<"$depends"
check "dependencies include the C++ run-time" grep -q 'libstdc++6' <<<"$depends"
check "the package has a description" test -n "$(dpkg-deb --field "$deb" Description)"

mkdir "$work/run"
(cd "$work/run" && "$root/usr/bin/gridora-matrix" 3 4 10)
check "the unpacked gridora-matrix writes the example" \
  cmp -s "$work/run/matrix.txt" <(printf '5578\r\n6858\r\n4663\r\n')
check "the Tiled extension is one folder: its script and its tileset" \
  test "$(cd "$share/gridora/tiled" && find . -type f | sort | tr '\n' ' ')" = \
  "./gridora/gridora-tiles.png ./gridora/gridora.js "
check "the unpacked gridora-matrix knows its version" \
  test "$("$root/usr/bin/gridora-matrix" --version)" = "gridora-matrix $version"

# A real install and removal, where this may change the system.
watched=(/usr/bin /usr/share/applications /usr/share/icons/hicolor /usr/share/man/man1
  /usr/share/metainfo /usr/share/doc /usr/share/gridora)
# A folder the package makes is not there before it.
snapshot() { { find "${watched[@]}" 2>/dev/null || true; } | sort; }
if ((EUID != 0)); then
  echo "skipped: the install and removal with dpkg need root"
elif dpkg-query -W -f='${Status}' gridora 2>/dev/null | grep -q 'installed'; then
  echo "skipped: gridora is installed on this system already, and stays as it is"
else
  snapshot >"$work/before"
  installed_here=true
  check "dpkg -i installs the package" dpkg -i "$deb"
  check "gridora-matrix is on PATH" test "$(command -v gridora-matrix)" = /usr/bin/gridora-matrix
  mkdir "$work/installed"
  (cd "$work/installed" && gridora-matrix 3 4 10) || true
  check "the installed gridora-matrix writes the 18 bytes" \
    cmp -s "$work/installed/matrix.txt" <(printf '5578\r\n6858\r\n4663\r\n')
  check "man finds gridora-matrix(1)" test "$(man -w gridora-matrix)" = /usr/share/man/man1/gridora-matrix.1.gz
  check "man finds gridora(1)" test "$(man -w gridora)" = /usr/share/man/man1/gridora.1.gz
  check "the desktop file is in place" desktop-file-validate "/usr/share/applications/$app_id.desktop"
  check "the icons are in place" test -s /usr/share/icons/hicolor/48x48/apps/gridora.png -a \
    -s /usr/share/icons/hicolor/scalable/apps/gridora.svg
  check "dpkg -r removes the package" dpkg -r gridora
  installed_here=false
  snapshot >"$work/after"
  diff "$work/before" "$work/after" || true
  check "nothing is left behind" cmp -s "$work/before" "$work/after"
fi

finish_checks

#!/usr/bin/env bash
# Builds the .deb from this build tree, unpacks it with dpkg -x into a
# temporary root and checks what it holds, then runs the unpacked gridora-matrix.
#   package_test.sh BUILD-DIR VERSION
set -euo pipefail
build_dir=$(cd "$1" && pwd)
version=$2
for tool in cpack dpkg-deb desktop-file-validate; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/install-deps test)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/support/check.sh"

(cd "$build_dir" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log"
  exit 1
}
deb=$(ls "$work"/out/gridora_*.deb)
arch=$(dpkg --print-architecture)
check "the package is named gridora_${version}_$arch.deb" test "$(basename "$deb")" = "gridora_${version}_$arch.deb"

root="$work/root"
dpkg -x "$deb" "$root"
check "gridora is installed" test -x "$root/usr/bin/gridora"
check "gridora-matrix is installed" test -x "$root/usr/bin/gridora-matrix"
check "the desktop file is valid" desktop-file-validate "$root/usr/share/applications/gridora.desktop"
for size in 16 32 48 64 128 256; do
  check "the ${size}px icon is in hicolor" test -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/gridora.png"
done
check "the scalable icon is in hicolor" test -s "$root/usr/share/icons/hicolor/scalable/apps/gridora.svg"

depends=$(dpkg-deb --field "$deb" Depends)
check "dependencies come from the shared libraries (Qt among them)" grep -q 'libqt6widgets6' <<<"$depends"
check "dependencies include the C++ run-time" grep -q 'libstdc++6' <<<"$depends"
check "the package has a description" test -n "$(dpkg-deb --field "$deb" Description)"

mkdir "$work/run"
(cd "$work/run" && "$root/usr/bin/gridora-matrix" 3 4 10)
check "the unpacked gridora-matrix writes the example" \
  cmp -s "$work/run/matrix.txt" <(printf '5578\r\n6858\r\n4663\r\n')
check "the unpacked gridora-matrix knows its version" \
  test "$("$root/usr/bin/gridora-matrix" --version)" = "gridora-matrix $version"

finish_checks

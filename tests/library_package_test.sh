#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The library's Debian packages, libgridora0 and libgridora-dev: lintian
# clean from info up, the shlibs and the trigger of a shared library, a
# symbols file that dpkg-gensymbols finds exactly right against the library
# itself; as root, both installed for real, a C program built against them
# with pkg-config and a C++ one with find_package(Gridora), each making
# gridora-matrix's map, and both removed without a trace.
#   library_package_test.sh BUILD-DIR SOURCE-ROOT VERSION GRIDORA-MATRIX
set -euo pipefail
build_dir=$(cd "$1" && pwd)
root=$2
version=$3
matrix=$4
for tool in cpack dpkg-deb dpkg-gensymbols lintian; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/install-deps test)"
    exit 77
  fi
done
source "$(dirname "$0")/support/planted.sh" # fail, planted_end, $scratch
installed_here=false
cleanup() {
  if $installed_here; then
    dpkg -r libgridora-dev libgridora0 >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

(cd "$build_dir" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || {
  cat "$scratch/cpack.log"
  exit 1
}
arch=$(dpkg --print-architecture)
library=$scratch/out/libgridora0_${version}_$arch.deb
development=$scratch/out/libgridora-dev_${version}_$arch.deb
[[ -f $library && -f $development ]] || fail "no $(basename "$library") and $(basename "$development"): $(ls "$scratch/out")"

lintian --fail-on error,warning,info --info --pedantic "$library" "$development" >"$scratch/lintian.log" 2>&1 ||
  fail "lintian: $(grep -v 'running with root privileges' "$scratch/lintian.log")"

dpkg-deb -x "$library" "$scratch/tree"
dpkg-deb -e "$library" "$scratch/tree/DEBIAN"
[[ $(cat "$scratch/tree/DEBIAN/shlibs") == "libgridora 0 libgridora0 (>= $version)" ]] ||
  fail "shlibs: $(cat "$scratch/tree/DEBIAN/shlibs")"
[[ $(cat "$scratch/tree/DEBIAN/triggers") == "activate-noawait ldconfig" ]] || fail "no ldconfig trigger"
[[ ! -e $scratch/tree/DEBIAN/postinst ]] || fail "a postinst beside the trigger"
# -c4: any symbol missing from the file, or in it and not in the library, fails.
dpkg-gensymbols -v"$version" -plibgridora0 -P"$scratch/tree" -I"$scratch/tree/DEBIAN/symbols" \
  -O"$scratch/symbols" -c4 >"$scratch/gensymbols.log" 2>&1 ||
  fail "the symbols file is not the library's: $(cat "$scratch/gensymbols.log")"
grep -q '^ gridora_version@Base ' "$scratch/tree/DEBIAN/symbols" || fail "gridora_version is not in the symbols"
[[ $(dpkg-deb --field "$development" Depends) == "libgridora0 (= $version), zlib1g-dev" ]] ||
  fail "libgridora-dev depends on: $(dpkg-deb --field "$development" Depends)"
dpkg-deb --field "$library" Depends | grep -q 'libstdc++6' || fail "libgridora0 does not depend on the C++ run-time"

if ((EUID != 0)); then
  echo "skipped part: installing the packages needs root"
elif dpkg-query -W -f='${Status}' libgridora0 2>/dev/null | grep -q installed; then
  echo "skipped part: libgridora0 is installed on this machine already"
else
  installed_here=true
  dpkg -i "$library" "$development" >"$scratch/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$scratch/dpkg.log")"
  expected=$("$matrix" -s 2024 --regions 4 --smooth 1 -f csv -o - 6 7 5)
  # shellcheck disable=SC2046 # the flags are words
  cc -std=c99 -o "$scratch/c" "$root/tests/consumer/consumer.c" $(pkg-config --cflags --libs gridora) ||
    fail "no C program from pkg-config gridora"
  [[ $("$scratch/c") == "$expected" ]] || fail "the installed library's map differs (C)"
  cmake -S "$root/tests/consumer" -B "$scratch/consumer" -DCMAKE_BUILD_TYPE=Release >"$scratch/cmake.log" 2>&1 &&
    cmake --build "$scratch/consumer" >>"$scratch/cmake.log" 2>&1 ||
    fail "find_package(Gridora) from the packages: $(tail -n20 "$scratch/cmake.log")"
  [[ $("$scratch/consumer/consumer_cpp") == "$expected" ]] || fail "the installed library's map differs (C++)"
  dpkg -r libgridora-dev libgridora0 >"$scratch/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$scratch/dpkg.log")"
  installed_here=false
  for left in /usr/include/gridora /usr/lib/"$(gcc -print-multiarch)"/libgridora.so.0 \
    /usr/share/doc/libgridora0 /usr/lib/"$(gcc -print-multiarch)"/cmake/Gridora; do
    [[ ! -e $left ]] || fail "left behind: $left"
  done
fi
planted_end "library_package_test: libgridora0 and libgridora-dev are lintian clean, their symbols right, and work installed"

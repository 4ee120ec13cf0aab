#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The library in the Windows zip as a C programmer on Windows uses it: the
# zip unpacked, tests/sameness/map_dump.c compiled with MinGW against its
# headers and its import library alone, run under Wine beside its
# gridora.dll (and nothing else: the run-time is inside it); each map of
# the sameness table (levels and worlds too) is the Linux gridora-matrix's,
# cell for cell.
#   dll_test.sh WINE ZIP MINGW-GCC MAP-DUMP-C HOST-GRIDORA-MATRIX
set -euo pipefail
wine=$1
zip=$2
gcc=$3
source_file=$4
host=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

unzip -q "$zip" -d "$work"
root=$(find "$work" -maxdepth 1 -mindepth 1 -type d)
for file in gridora.dll lib/libgridora.dll.a include/gridora/gridora.h include/gridora/export.h; do
  if [[ ! -f $root/$file ]]; then
    echo "FAIL: the zip has no $file" >&2
    exit 1
  fi
done
"$gcc" -std=c99 -Wall -Wextra -o "$root/map_dump.exe" "$source_file" -I"$root/include" \
  "$root/lib/libgridora.dll.a"

failures=0
# The table of tests/sameness/maps.txt, beside map_dump.c: gridora-matrix's arguments.
while read -r line; do
  read -r -a map <<<"${line%%#*}"
  ((${#map[@]} > 0)) || continue
  # The cells and lines compared; the line ends are the C run-time's (text
  # mode), and the start and exit go beside the command's csv, not in it.
  expected=$("$host" -f csv -o - "${map[@]}" | tr -d '\r')
  made=$(cd "$root" && WINEDEBUG=-all "$wine" ./map_dump.exe "${map[@]}" | tr -d '\r' | grep -v '^start-exit ' || true)
  if [[ $made != "$expected" ]]; then
    echo "FAIL: ${map[*]}: gridora.dll's map differs from gridora-matrix's" >&2
    failures=$((failures + 1))
  fi
done <"$(dirname "$source_file")/maps.txt"
((failures == 0)) || exit 1
echo "dll_test: the zip's gridora.dll, from a MinGW C program under Wine, makes gridora-matrix's maps"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The library in the Windows zip as a C programmer on Windows uses it: the
# zip unpacked, tests/sameness/map_dump.c compiled with MinGW against its
# headers and its import library alone, run under Wine beside its
# gridora.dll (and nothing else: the run-time is inside it); each map of a
# table is the Linux gridora-matrix's, cell for cell.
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
# width length tiles seed skip regions smooth [weights...]
while read -r -a map; do
  options=(-s "${map[3]}" --skip "${map[4]}" --regions "${map[5]}" --smooth "${map[6]}")
  if ((${#map[@]} > 7)); then
    options+=(--weights "$(IFS=,; echo "${map[*]:7}")")
  fi
  # The cells and lines compared; the line ends are the C run-time's (text mode).
  expected=$("$host" "${options[@]}" -f csv -o - -- "${map[0]}" "${map[1]}" "${map[2]}" | tr -d '\r')
  made=$(cd "$root" && WINEDEBUG=-all "$wine" ./map_dump.exe "${map[@]}" | tr -d '\r')
  if [[ $made != "$expected" ]]; then
    echo "FAIL: ${map[*]}: gridora.dll's map differs from gridora-matrix's" >&2
    failures=$((failures + 1))
  fi
done <<'MAPS'
3 4 10 0 0 1 0
3 4 10 0 12 1 0
50 120 2 7 0 1 5 45 55
64 80 3 3 0 32 0 60 25 15
5 9000 256 2024 0 1 0
9 11 -300 4 0 1 0
7 8 70000 6 0 4 1
MAPS
((failures == 0)) || exit 1
echo "dll_test: the zip's gridora.dll, from a MinGW C program under Wine, makes gridora-matrix's maps"

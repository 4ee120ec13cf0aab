#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The shaped maps against their peers, in one run: gridora-matrix --smooth 4
# against the numpy way (smooth_numpy.py) for 2 and 5 kinds, and --regions 64
# and --smooth 4 against the plain map of the same shape in csv. Each time is
# the median of REPEATS runs (3 by default), in processor seconds; the csv
# goes to /dev/null. numpy's run includes its draw and Python's start.
#   shapes.sh GRIDORA-MATRIX [REPEATS]
set -euo pipefail
binary=$(realpath "$1")
repeats=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
size=(10000 10000)

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
# seconds COMMAND...: the median processor time (user and system, all
# threads) of the command: on a machine shared with other work, the wall
# time measures the others as well.
seconds() {
  local i
  for ((i = 0; i < repeats; i++)); do
    /usr/bin/time -f '%U %S' "$@" 2>&1 >/dev/null | tail -n1 | awk '{print $1 + $2}'
  done | median
}

"$here/smooth_numpy.py" check "$binary"
plain=$(seconds "$binary" -f csv -o - "${size[@]}" 3)
regions=$(seconds "$binary" -f csv -o - --regions 64 "${size[@]}" 3)
smooth3=$(seconds "$binary" -f csv -o - --smooth 4 "${size[@]}" 3)
printf '%-44s %8s %8s %8s\n' case "median s" peer "x peer"
row() { printf '%-44s %8.3f %8.3f %8.3f\n' "$1" "$2" "$3" "$(awk -v a="$2" -v b="$3" 'BEGIN {print a / b}')"; }
row "csv 10000x10000/T=3 (the plain map)" "$plain" "$plain"
row "csv --regions 64, against the plain map" "$regions" "$plain"
row "csv --smooth 4, against the plain map" "$smooth3" "$plain"
for kinds in 2 5; do
  ours=$(seconds "$binary" -f csv -o - --smooth 4 "${size[@]}" "$kinds")
  theirs=$(seconds "$here/smooth_numpy.py" time "${size[@]}" "$kinds" 4)
  row "csv --smooth 4 T=$kinds, against numpy" "$ours" "$theirs"
done

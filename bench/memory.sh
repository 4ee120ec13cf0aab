#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak resident memory of gridora-matrix writing a 10 000 x 10 000 map in
# every format, as /usr/bin/time -v reports it, against the 8 MiB that no
# format may exceed (a map is never held in memory); and of --smooth 4 and
# --regions 64 on the same map against 32 MiB.
set -euo pipefail
binary=$(realpath "$1")
limit_kib=8192
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
over=0
for format in text csv tmx tmj png; do
  report=$(cd "$work" && /usr/bin/time -v "$binary" -f "$format" -o "map.$format" 10000 10000 10 2>&1 >/dev/null)
  peak_kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' <<<"$report")
  size=$(stat -c %s "$work/map.$format")
  printf 'gridora-matrix -f %-4s 10000 10000 10: %10d bytes written, peak resident memory %5d KiB (limit %d KiB)\n' \
    "$format" "$size" "$peak_kib" "$limit_kib"
  if ((peak_kib > limit_kib)); then
    over=1
  fi
  rm -f "$work"/map.*
done
# Shaped maps hold a few rows a pass or a level, never the map.
shaped_limit_kib=32768
for options in "--smooth 4" "--regions 64"; do
  # shellcheck disable=SC2086
  report=$(cd "$work" && /usr/bin/time -v "$binary" $options -f csv -o map.csv 10000 10000 3 2>&1 >/dev/null)
  peak_kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' <<<"$report")
  printf 'gridora-matrix %-12s -f csv 10000 10000 3: peak resident memory %5d KiB (limit %d KiB)\n' \
    "$options" "$peak_kib" "$shaped_limit_kib"
  if ((peak_kib > shaped_limit_kib)); then
    over=1
  fi
  rm -f "$work"/map.*
done
if ((over)); then
  echo "over the limit" >&2
  exit 1
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak resident memory of gridora-matrix, as /usr/bin/time -v reports it: every
# format at 10 000 x 10 000 against 8 MiB, and at the extreme shapes (a row as
# wide as a map may be, rows too wide to hold for a picture's scaled copies,
# many rows of one cell) against 64 MiB, each with its ratio to the same
# format's square map. Neither a map nor one of its rows is ever held;
# --smooth 4 and --regions 64 on a square map against 32 MiB; a level, which
# holds the map packed, and the world's windows in every shape and option
# against 64 MiB.
set -euo pipefail
binary=$(realpath "$1")
square_limit_kib=8192
extreme_limit_kib=65536
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
over=0
declare -A square_kib

# measure LIMIT-KIB FORMAT ARGUMENTS...: one run, its bytes and its peak. The
# map goes to a file in the scratch folder, or with "-o -" to a byte count.
measure() {
  local limit_kib=$1 format=$2
  shift 2
  local status=0 report bytes peak_kib
  report=$(cd "$work" && { /usr/bin/time -v "$binary" -f "$format" "$@" | wc -c >stdout-bytes; } 2>&1) ||
    status=$?
  if ((status != 0)); then
    printf 'gridora-matrix -f %s %s failed:\n%s\n' "$format" "$*" "$report" >&2
    exit 1
  fi
  peak_kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' <<<"$report")
  bytes=$(cat "$work/stdout-bytes")
  if compgen -G "$work/map.*" >/dev/null; then
    bytes=$(stat -c %s "$work"/map.*)
  fi
  rm -f "$work"/map.* "$work"/map-tiles.png "$work/stdout-bytes"
  if [[ -z ${square_kib[$format]:-} ]]; then
    square_kib[$format]=$peak_kib
  fi
  printf 'gridora-matrix -f %-4s %-40s %14d bytes, peak %6d KiB, %5.2f x square (limit %d KiB)\n' \
    "$format" "$*" "$bytes" "$peak_kib" "$(bc -l <<<"$peak_kib / ${square_kib[$format]}")" "$limit_kib"
  if ((peak_kib > limit_kib)); then
    over=1
  fi
}

for format in text csv tmx tmj png; do
  extension=$format
  [[ $format == text ]] && extension=txt
  measure "$square_limit_kib" "$format" -o "map.$extension" 10000 10000 10
done
echo
extremes=(
  "text -o - 1 400000000 10"
  "csv -o - 1 2147483647 10"
  "tmx -o map.tmx 1 100000000 10"
  "tmj -o map.tmj 1 100000000 10"
  "png -o - 1 2147483647 10"
  "png -o - 1 300000000 1000"
  "png -o - --scale 2 1 300000000 3"
  "png -o - --scale 1024 1 4096 10"
  "text -o - 100000000 1 10"
  "csv -o - 100000000 1 10"
  "tmx -o map.tmx 20000000 1 10"
  "png -o - 20000000 1 10"
)
for extreme in "${extremes[@]}"; do
  read -ra arguments <<<"$extreme"
  measure "$extreme_limit_kib" "${arguments[@]}"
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
# A level holds the whole map, packed a few bits a cell.
level_limit_kib=65536
for options in "--weights 50,50 --smooth 4 --border 0 --connect 10000 10000 2" \
  "--rooms 4,12 10000 10000 3" "--rooms 4,12 --start-exit 10000 10000 3"; do
  # shellcheck disable=SC2086
  report=$(cd "$work" && /usr/bin/time -v "$binary" -s 7 $options -f csv -o map.csv 2>&1 >/dev/null)
  peak_kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' <<<"$report")
  printf 'gridora-matrix %-58s -f csv: peak resident memory %5d KiB (limit %d KiB)\n' \
    "$options" "$peak_kib" "$level_limit_kib"
  if ((peak_kib > level_limit_kib)); then
    over=1
  fi
  rm -f "$work"/map.*
done
# The world's windows: every shape and option against 64 MiB, on the
# threads the machine has (16 where that is the worst: each thread holds the
# room for its block).
echo
world_limit_kib=65536
worlds=(
  "-f csv -o - 10000 10000 10"
  "--regions 64 --smooth 2 -f csv -o - 10000 10000 10"
  "--terrain -f csv -o - 10000 10000 4"
  "--island --smooth 2 -f csv -o - 4000 4000 4"
  "--smooth 64 --threads 16 -f csv -o - 100 10000 300"
  "--regions 4096 --smooth 8 --threads 16 -f csv -o - 2000 2000 300"
  "-f csv -o - 1 2147483647 10"
  "--smooth 2 -f csv -o - 1 100000000 10"
  "--smooth 2 -f csv -o - 10000000 1 300"
  "-f png --scale 16 -o - 1 3000000 3"
  "--chunks 16 -f tmx -o map.tmx 4000 4000 10"
  "--chunks 256 --smooth 4 --threads 16 -f tmj -o map.tmj 2000 2000 300"
)
for options in "${worlds[@]}"; do
  read -ra arguments <<<"$options"
  report=$(cd "$work" && { /usr/bin/time -v "$binary" --world "${arguments[@]}" | wc -c >/dev/null; } 2>&1)
  peak_kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' <<<"$report")
  printf 'gridora-matrix --world %-62s peak %6d KiB (limit %d KiB)\n' "$options" "$peak_kib" "$world_limit_kib"
  if ((peak_kib > world_limit_kib)); then
    over=1
  fi
  rm -f "$work"/map.* "$work"/map-tiles.png
done
if ((over)); then
  echo "over the limit" >&2
  exit 1
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The time of gridora-matrix --skip N for N up to the largest it takes: the
# median of eleven runs of one cell each, runs of all counts interleaved,
# against --skip 0 in the same runs (the program's start and its one cell).
# The skip is a jump, so every count is to take well under 0.1 s.
set -euo pipefail
binary=$(realpath "$1")
runs=11
limit_ms=100
counts=(0 1000000 33554431 33554432 10000000000 1000000000000000 9223372036854775807)
declare -A times
for ((run = 0; run < runs; ++run)); do
  for count in "${counts[@]}"; do
    start=$EPOCHREALTIME
    "$binary" --skip "$count" -o - 1 1 10 >/dev/null
    end=$EPOCHREALTIME
    times[$count]+="$(bc -l <<<"($end - $start) * 1000") "
  done
done
median() { tr ' ' '\n' | grep . | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
floor_ms=$(median <<<"${times[0]}")
over=0
for count in "${counts[@]}"; do
  ms=$(median <<<"${times[$count]}")
  printf 'gridora-matrix --skip %-19s median %7.2f ms, %5.2f x --skip 0 (limit %d ms)\n' \
    "$count" "$ms" "$(bc -l <<<"$ms / $floor_ms")" "$limit_ms"
  if (($(bc <<<"$ms > $limit_ms"))); then
    over=1
  fi
done
if ((over)); then
  echo "over the limit" >&2
  exit 1
fi

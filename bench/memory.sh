#!/usr/bin/env bash
# Peak resident memory of gridora-matrix writing a 10 000 x 10 000 map,
# as /usr/bin/time -v reports it, against the 4 MiB that output must not
# exceed (it is never held in memory).
set -euo pipefail
binary=$(realpath "$1")
limit_kib=4096
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
report=$(cd "$work" && /usr/bin/time -v "$binary" 10000 10000 10 2>&1 >/dev/null)
peak_kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' <<<"$report")
size=$(stat -c %s "$work/matrix.txt")
printf 'gridora-matrix 10000 10000 10: %d bytes written, peak resident memory %d KiB (limit %d KiB)\n' \
  "$size" "$peak_kib" "$limit_kib"
if ((peak_kib > limit_kib)); then
  echo "over the limit" >&2
  exit 1
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tiled's infinite maps of the world (--chunks): Tiled opens each and reads
# back the window's cells, tmxrasterizer draws it as it draws the finite
# window, and a chunk made alone is the same chunk inside a larger map.
#   world_chunks_test.sh GRIDORA-MATRIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/check.sh"
gridora_matrix=$(realpath "$1")
for tool in tiled tmxrasterizer /usr/bin/python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps test)"
    exit 77
  fi
done
if ! /usr/bin/python3 -c 'import PIL' 2>/dev/null; then
  echo "SKIP: Pillow is not installed (scripts/install-deps test)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"

# The window's cells as Tiled's csv export gives them: kinds, comma-separated.
kinds_of() {
  "$gridora_matrix" --world -f csv -o - "$@" | tr -d '\r'
}

# same_picture FINITE INFINITE X Y: the infinite map's picture spans Tiled's
# own 16-cell chunks around the window; the window's part of it is the
# finite picture, and the rest is empty.
same_picture() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image
finite = Image.open(sys.argv[1]).convert("RGBA")
infinite = Image.open(sys.argv[2]).convert("RGBA")
left = (int(sys.argv[3]) % 16) * 16
top = (int(sys.argv[4]) % 16) * 16
box = (left, top, left + finite.width, top + finite.height)
if infinite.crop(box).tobytes() != finite.tobytes():
    sys.exit("the window's part differs from the finite map's picture")
rest = infinite.copy()
rest.paste((0, 0, 0, 0), box)
if rest.getextrema()[3] != (0, 0):
    sys.exit("cells drawn outside the window")
PY
}

cases=(
  "16 -s 3 --regions 8 --at -21,-9 40 50 4"
  "16 -s 4 --at 0,0 32 48 10"
  "5 -s 5 --smooth 2 --weights 1,1,3 --at -1000,77 23 17 3"
  "1 -s 6 --at 7,-7 3 4 2"
  "256 -s 7 --terrain --at -300,-300 20 30 4"
  "16 -s 8 --at 67108817,-67108864 10 47 300"
)
for case in "${cases[@]}"; do
  read -ra words <<<"$case"
  size=${words[0]}
  options=("${words[@]:1}")
  at=""
  for ((i = 0; i < ${#options[@]}; i++)); do
    [[ ${options[i]} == --at ]] && at=${options[i + 1]}
  done
  x=${at%,*}
  y=${at#*,}
  "$gridora_matrix" --world "${options[@]}" -o finite.tmx
  QT_QPA_PLATFORM=offscreen tmxrasterizer finite.tmx finite.png
  for format in tmx tmj; do
    "$gridora_matrix" --world --chunks "$size" "${options[@]}" -o "infinite.$format"
    check "--chunks $size $case: $format is an infinite map" \
      grep -q -e 'infinite="1"' -e '"infinite":true' "infinite.$format"
    tiled --export-map csv "infinite.$format" exported.csv >/dev/null 2>&1
    check "--chunks $size $case: Tiled reads the window's cells back from $format" \
      cmp -s <(tr -d '\r' <exported.csv | sed 's/,$//') <(kinds_of "${options[@]}")
    tmxrasterizer "infinite.$format" infinite.png
    check "--chunks $size $case: tmxrasterizer draws $format as the finite window" \
      same_picture finite.png infinite.png "$x" "$y"
  done
done

# A chunk made alone, and the same chunk inside a larger map around it.
"$gridora_matrix" --world -s 9 --regions 16 --smooth 1 --chunks 16 --at -40,-40 -o large.tmx 80 80 5
"$gridora_matrix" --world -s 9 --regions 16 --smooth 1 --chunks 16 --at -16,16 -o alone.tmx 16 16 5
chunk_at() {
  awk -v start="   <chunk x=\"$2\" y=\"$3\" width=\"16\" height=\"16\">" \
    '$0 == start {on = 1} on {print} on && /^<\/chunk>/ {exit}' "$1"
}
check "a chunk made alone is the same chunk in a larger map" \
  test -n "$(chunk_at alone.tmx -16 16)" -a "$(chunk_at alone.tmx -16 16)" = "$(chunk_at large.tmx -16 16)"
finish_checks

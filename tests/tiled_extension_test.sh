#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tiled itself reads the window's files through our extension, installed as a
# user would: the one folder copied into a fresh HOME's extensions.
#   tiled_extension_test.sh EXTENSION-FOLDER GRIDORA-MATRIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/check.sh"
if ! command -v tiled >/dev/null 2>&1; then
  echo "skipped: tiled is not installed (scripts/install-deps test)"
  exit 77
fi
extension=$(realpath "$1")
gridora_matrix=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME/.config/tiled/extensions" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cp -r "$extension" "$HOME/.config/tiled/extensions/"
cd "$work"

# Tiled's csv export of a file read through the extension: its tile ids.
export_csv() {  # export_csv FILE -> csv on stdout, Tiled's messages in $work/tiled.err
  rm -f out.csv
  tiled --export-map csv "$1" out.csv 2>"$work/tiled.err" >/dev/null && cat out.csv
}

# Shapes and bounds: every cell v is tile v, or v + 9 where the file has
# negative cells; the ids come from gridora-matrix's own csv of the same map.
# -1 tile kinds give only zeros, with no "-": tile v, as in any such file.
while read -r rows columns tiles offset; do
  "$gridora_matrix" -o matrix.txt "$rows" "$columns" "$tiles"
  "$gridora_matrix" -f csv -o - "$rows" "$columns" "$tiles" | tr -d '\r' |
    awk -F, -v offset="$offset" -v OFS=, '{for (i = 1; i <= NF; i++) $i += offset; print}' >expected
  check "$rows x $columns, $tiles tile kinds: Tiled reads tile v${offset:+ + $offset} for each cell v" \
    cmp -s <(export_csv matrix.txt) expected
done <<'CASES'
1 1 1 0
3 4 10 0
7 13 2 0
40 25 10 0
1 30 -1 0
6 9 -9 9
20 1 -5 9
CASES

# The map is as large as the file, on the ten-tile tileset.
"$gridora_matrix" -o matrix.txt 6 9 10
tiled --export-map tmx matrix.txt out.tmx 2>/dev/null
check "a 6 x 9 file is a map 9 wide and 6 high of 16-pixel tiles" \
  grep -q 'width="9" height="6" tilewidth="16" tileheight="16"' out.tmx
check "on a tileset of ten tiles from the extension's folder" \
  grep -q 'tilecount="10" columns="10"' out.tmx

# The empty file and a file of empty lines: maps without cells.
: >empty.txt
check "the empty file is a map without cells" test "$(export_csv empty.txt | wc -c)" = 0
printf '\r\n\r\n\r\n' >blank.txt
check "three empty lines are three empty rows" test "$(export_csv blank.txt | od -An -c | tr -d ' ')" = '\n\n\n'

# The refusals, shown as the read's error; nothing is written.
expect_refusal() {  # expect_refusal DESCRIPTION FILE MESSAGE-PATTERN
  rm -f out.csv
  local status=0
  tiled --export-map csv "$2" out.csv 2>"$work/tiled.err" >/dev/null || status=$?
  check "$1: refused (status $status)" test "$status" != 0 -a ! -e out.csv
  check "$1: the message says why" grep -q -E "$3" "$work/tiled.err"
}
printf '12a4\r\n' >letter.txt
expect_refusal "a letter" letter.txt 'line 1, column 3: "a" is not a cell'
printf '12-\r\n' >dash.txt
expect_refusal 'a "-" at the end' dash.txt 'line 1, column 4: a "-" with no digit after it is not a cell'
printf '123\r\n1234\r\n' >ragged.txt
expect_refusal "lines of different lengths" ragged.txt 'line 2 has 4 cells and line 1 has 3'
"$gridora_matrix" -o many.txt 5 8 300
expect_refusal "300 tile kinds" many.txt 'more than 10 tile kinds.*use gridora-matrix -f tmx instead'
"$gridora_matrix" -o negative-many.txt 5 8 -300
expect_refusal "-300 tile kinds" negative-many.txt 'more than 10 tile kinds.*use gridora-matrix -f tmx instead'
# One line of them: its lengths cannot differ, but a digit runs on from a "-".
printf -- '-1-25-3\r\n' >negative-line.txt
expect_refusal "-25 on one line" negative-line.txt 'the cell 5 beside negative ones.*gridora-matrix -f tmx'

finish_checks

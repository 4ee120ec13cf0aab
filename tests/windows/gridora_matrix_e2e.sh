#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# gridora-matrix.exe under Wine, end to end: the examples, the conversions,
# every format, the shaped maps and the usage errors, held byte for byte to
# the Linux build's gridora-matrix; then the file faults, with a second
# Windows process holding the file as it is replaced, NUL, and a full disk on
# a tmpfs mapped as a
# Wine drive.
#   gridora_matrix_e2e.sh WINE GRIDORA-MATRIX.EXE HOLD_FILE.EXE LINUX-GRIDORA-MATRIX
# Runs inside scripts/with-wine-prefix (WINEPREFIX is a fresh prefix).
set -euo pipefail
wine=$1
exe=$2
hold=$3
host=${4:-}
if [[ -z ${WINEPREFIX:-} ]]; then
  echo "gridora_matrix_e2e: run me through scripts/with-wine-prefix (make test-windows)" >&2
  exit 1
fi
if [[ ! -x $host ]]; then
  echo "gridora_matrix_e2e: no Linux gridora-matrix at '$host' to compare with (make test-windows builds it)" >&2
  exit 1
fi
work=$(mktemp -d)
mounts=()
cleanup() {
  local mount
  for mount in "${mounts[@]}"; do
    umount "$mount" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../support/check.sh"
source "$(dirname "$0")/../support/poll.sh"

# run DIR PROGRAM ARGS...: runs in DIR, leaving out, err and status there.
# Messages go through Windows' text mode, which ends lines with CR LF, so err
# loses its CRs, and so does out when text_output is set (help and version);
# a map on standard output is written raw and compared as it is.
text_output=false
run() {
  local dir=$1
  shift
  mkdir -p "$dir"
  local status=0
  (cd "$dir" && "$@" >out.raw 2>err.raw) || status=$?
  tr -d '\r' <"$dir/err.raw" >"$dir/err"
  if $text_output; then
    tr -d '\r' <"$dir/out.raw" >"$dir/out"
  else
    cp "$dir/out.raw" "$dir/out"
  fi
  rm "$dir/err.raw" "$dir/out.raw"
  echo "$status" >"$dir/status"
}
win() { run "$1" "$wine" "$exe" "${@:2}"; }

# same_as_linux NAME ARGS...: the .exe and the Linux program give the same
# status, messages, standard output and files.
case_number=0
same_as_linux() {
  local name=$1
  shift
  case_number=$((case_number + 1))
  local dir="$work/compare/$case_number"
  win "$dir/windows" "$@"
  run "$dir/linux" "$host" "$@"
  check "$name: as on Linux" diff -r "$dir/windows" "$dir/linux"
}

crlf() { printf '%s\r\n' "$@"; }
not_in() { ! grep -q -F -- "$1" "$2"; }

# The examples.
win "$work/example" 3 4 10
check "3 4 10 writes the 18 bytes" cmp -s "$work/example/matrix.txt" <(crlf 5578 6858 4663)
check "3 4 10 succeeds silently" test "$(cat "$work/example/status")" = 0 -a ! -s "$work/example/err"
win "$work/zeros" 0 0 0
check "0 0 0 writes an empty file" test -f "$work/zeros/matrix.txt" -a ! -s "$work/zeros/matrix.txt"
win "$work/empty-lines" 3 0 10
check "3 0 10 writes three empty lines" cmp -s "$work/empty-lines/matrix.txt" <(crlf '' '' '')
win "$work/two-by-five" 2 5 4
check "2 5 4 writes its two lines" cmp -s "$work/two-by-five/matrix.txt" <(crlf 22232 32312)
win "$work/negative" 1 4 -5
check "1 4 -5 writes -3-3-3-4" cmp -s "$work/negative/matrix.txt" <(crlf -3-3-3-4)
win "$work/bad" 3 4 '12 '
check "a bad number is the conversion failure, named" \
  test "$(cat "$work/bad/err")" = "$(printf '%s\n%s' 'gridora-matrix: TILES: "12 " is an invalid integer' \
    "Try 'gridora-matrix --help'.")"
check "a bad number exits with 2 and writes nothing" \
  test "$(cat "$work/bad/status")" = 2 -a ! -e "$work/bad/matrix.txt"

# The conversions: each text as the bound of one cell, whose value shows.
conversions=(0 007 -0 42 '  42' $'\t7' ' +42' -42 '42 ' '- 42' '+-1' --1 '' '   ' - + '$' x 0x
  2147483647 2147483648 -2147483648 -2147483649 '$7FFFFFFF' '$80000000' '$FFFFFFFF' '$100000000'
  '-$1' '-$FFFFFFFF' '-$80000000' 0x1F 0X1f x10 X10 '$ff' %101 '&17' '&8' %2 1e3 1.5 12abc
  1,000 00x10 4294967296 0xFFFFFFFF "$(printf '0%.0s' {1..254})1" "$(printf '0%.0s' {1..255})1")
for text in "${conversions[@]}"; do
  same_as_linux "the bound '${text:0:20}'" -- 1 1 "$text"
done
check "the conversions were all tried" test "$case_number" = "${#conversions[@]}"

# Every format, with seeds, and bounds past one digit.
same_as_linux "text, multi-digit cells over many blocks" 300 300 1000
same_as_linux "text, a seed and a negative bound" -s 99 40 70 -300
same_as_linux "csv" -s 7 -f csv 20 30 25
same_as_linux "csv to standard output" -s 7 -f csv -o - 20 30 25
same_as_linux "tmx with its tileset" -s 2024 -f tmx -o level.tmx 48 64 12
same_as_linux "tmj with its tileset" -s 2024 -f tmj -o level.tmj 48 64 300
same_as_linux "png, palette" -s 5 -f png --scale 3 30 40 12
same_as_linux "png, true colour" -s 5 -f png 30 40 1000
# Shaped maps: weights, regions and smoothing, integer arithmetic only, so
# the same bytes in every format.
shape=(-s 31 --weights 5,0,3,2 --regions 16 --smooth 2)
same_as_linux "text, shaped" "${shape[@]}" 90 130 4
same_as_linux "csv, shaped, skipped" "${shape[@]}" --skip 1000 -f csv 70 90 4
same_as_linux "tmx, shaped" "${shape[@]}" -f tmx -o level.tmx 64 48 4
same_as_linux "tmj, shaped" "${shape[@]}" -f tmj -o level.tmj 48 64 4
same_as_linux "png, shaped" "${shape[@]}" -f png --scale 2 60 80 4
same_as_linux "text, smoothed, a negative bound" -s 4 --smooth 7 50 60 -300
same_as_linux "png, regions of 4096 over many kinds" -s 8 --regions 4096 -f png 40 50 1000
# Levels: the fill, the passages, the rooms, the start and the exit.
cave=(-s 7 --weights 50,50 --smooth 5 --border 0 --connect --fill 30)
same_as_linux "csv, a connected cave" "${cave[@]}" -f csv 80 120 2
same_as_linux "tmx, a connected cave's start and exit" "${cave[@]}" --start-exit -f tmx -o level.tmx 60 70 2
same_as_linux "text, rooms, start and exit beside" -s 3 --rooms 4,12 --border 0,2 --start-exit 70 110 3
same_as_linux "tmj, rooms" -s 4 --rooms 2,9 --floor 2 --start-exit -f tmj -o level.tmj 50 90 4
same_as_linux "caves" -s 2 --weights 45,55 --smooth 5 -f csv 200 300 2
same_as_linux "regions of 1, the plain map" --regions 1 3 4 10
# Worlds: the same cells for every window, thread count and platform.
world=(--world -s 77 --regions 8 --smooth 2 --at -9223372036854775808,4611686018427387904)
same_as_linux "a world's window" "${world[@]}" -f csv 60 90 4
same_as_linux "a world's window on one thread" "${world[@]}" --threads 1 -f csv 60 90 4
same_as_linux "a world's window on three threads" "${world[@]}" --threads 3 -f csv 60 90 4
same_as_linux "a world's terrain" --world -s 5 --terrain --weights 40,15,30,15 -f png 100 120 4
same_as_linux "an island" --world -s 5 --island --regions 32 -f text 40 60 5
same_as_linux "a world's infinite tmx" --world -s 3 --chunks 16 --at -21,-9 -o level.tmx 40 50 4
same_as_linux "a world's infinite tmj" --world -s 3 --chunks 5 --at -21,-9 -o level.tmj 40 50 300
same_as_linux "--skip with --world" --world --skip 3 4 4 3
same_as_linux "--at past the 64-bit range" --world --at 9223372036854775808,0 4 4 3
same_as_linux "a window that ends past the 64-bit range" --world --at 9223372036854775805,0 4 4 3
same_as_linux "a chunk size of 0" --world --chunks 0 -o level.tmx 4 4 3
check "the frozen worlds hold under Wine" \
  "$(dirname "$0")/../world_corpus_test.sh" "$(dirname "$0")/../world_corpus.txt" "$wine" "$exe"
same_as_linux "weights that do not fit the bound" --weights 1,2 1 1 3
same_as_linux "regions not a power of two" --regions 24 1 1 3
text_output=true
same_as_linux "--version" --version
text_output=false

# The help is Windows' own: each of Windows' ways of asking gives it, with
# status 0 and nothing on standard error.
win "$work/help/--help" --help
help="$work/help/--help/out"
asked=0
for asking in /? -? /h /help /HELP -h; do
  # Folders named by number: a "?" in the name of the folder it starts in
  # upsets Wine.
  asked=$((asked + 1))
  dir="$work/help/asked$asked"
  win "$dir" "$asking"
  check "$asking: the help, status 0, nothing on standard error" \
    test "$(cat "$dir/status")" = 0 -a ! -s "$dir/err" -a -s "$dir/out" -a -z "$(cmp "$dir/out" "$help" 2>&1)"
done
(cd "$work/help" && "$wine" "$exe" /? >raw 2>/dev/null) || true
check "the help's lines end with CR LF, every one" \
  test "$(grep -c $'\r$' "$work/help/raw")" = "$(wc -l <"$work/help/raw")"
check "the help fits 80 columns" test "$(awk 'length > 79' "$help")" = ""
for term in NUL CON Ctrl+C %ERRORLEVEL% 'C:\Maps\level.tmx' '/?, -h, --help' \
  'gridora-matrix-rules.txt, in the folder of' 'Access denied'; do
  check "the help names $term" grep -q -F -- "$term" "$help"
done
for term in /dev/null FIFO SIGTERM signal hang-up 'kill -9' owner symlink 'gridora-matrix(1)' \
  'in a shell' terminal; do
  check "the help says nothing of $term" not_in "$term" "$help"
done
# Elsewhere "/h" is a WIDTH, as any text that is no option.
run "$work/help/linux" "$host" /h 1 1
check "/h is no help on Linux: a bad WIDTH there" \
  test "$(cat "$work/help/linux/status")" = 2 -a \
  "$(head -n1 "$work/help/linux/err")" = 'gridora-matrix: WIDTH: "/h" is an invalid integer'
same_as_linux "an unknown format" -f bmp 1 1 1
same_as_linux "--scale for text" --scale 2 1 1 1
same_as_linux "a wrong number of arguments" 1 1
same_as_linux "an unknown option" 4 5 -v
same_as_linux "the format from the name" -s 5 -o 'Level.PNG' 30 40 12
same_as_linux "-f over the name" -s 5 -f csv -o level.tmx 30 40 12
same_as_linux "a Tiled map to standard output" -f tmx -o - 1 1 1
same_as_linux "a picture with no cells" -f png 0 5 5

# A second process holds the file while the .exe replaces it: with no
# sharing, the rename over it is refused and it stays as it was; with
# FILE_SHARE_DELETE it is replaced.
held_run() {  # held_run NAME [delete]: NAME/matrix.txt held while the .exe writes it
  local dir="$work/$1"
  mkdir -p "$dir"
  printf 'kept\r\n' >"$dir/matrix.txt"
  (cd "$dir" && exec "$wine" "$hold" matrix.txt release ${2:-} >held.out 2>&1) &
  local holder=$!
  check "$1: the other process holds the file" poll grep -qs held "$dir/held.out"
  win "$dir/try" -o ../matrix.txt 3 4 10
  touch "$dir/release"
  wait "$holder"
}
no_temporary_file() { ! compgen -G "$1/*.gridora-*" >/dev/null; }
held_run held
check "a file held without FILE_SHARE_DELETE is Access denied" \
  test "$(cat "$work/held/try/err")" = "gridora-matrix: ../matrix.txt: Access denied"
check "a file held without FILE_SHARE_DELETE is left unchanged" \
  cmp -s "$work/held/matrix.txt" <(crlf kept)
check "the refused run leaves no temporary file" no_temporary_file "$work/held"
win "$work/held/again" -o ../matrix.txt 3 4 10
check "once let go, the file is written" cmp -s "$work/held/matrix.txt" <(crlf 5578 6858 4663)
held_run shared delete
check "a file held with FILE_SHARE_DELETE is replaced" \
  test "$(cat "$work/shared/try/status")" = 0 -a ! -s "$work/shared/try/err"
check "a file held with FILE_SHARE_DELETE gets the new map" \
  cmp -s "$work/shared/matrix.txt" <(crlf 5578 6858 4663)
check "the replacement leaves no temporary file" no_temporary_file "$work/shared"

# NUL takes the map and keeps nothing.
win "$work/nul" -o NUL 300 300 10
check "NUL takes a map" test "$(cat "$work/nul/status")" = 0 -a ! -s "$work/nul/err"
check "NUL is no file" test -z "$(ls "$work/nul" | grep -vx -e out -e err -e status)"

# A read-only tileset is named in the message; the map beside it stays.
dir="$work/tileset"
mkdir -p "$dir"
printf 'kept\r\n' >"$dir/level-tiles.png"
printf 'kept\r\n' >"$dir/level.tmx"
chmod a-w "$dir/level-tiles.png"
win "$dir/try" -f tmx -o ../level.tmx 3 4 10
# The tileset's name is made beside the map's, with Windows' own separator.
check "a read-only tileset names its file" \
  test "$(cat "$dir/try/err")" = 'gridora-matrix: ..\level-tiles.png: Access denied (a read-only file)'
check "the map beside a read-only tileset stays" cmp -s "$dir/level.tmx" <(crlf kept)
check "the refused tileset leaves no temporary file" no_temporary_file "$dir"

dir="$work/folder"
mkdir -p "$dir/matrix.txt"
win "$dir" 3 4 10
check "a folder named matrix.txt is Access denied" \
  test "$(cat "$dir/err")" = "gridora-matrix: matrix.txt: Access denied (a folder)"
check "the folder stays a folder" test -d "$dir/matrix.txt"

win "$work/missing" -o 'no-such-folder\matrix.txt' 3 4 10
check "a missing folder is Invalid filename" \
  test "$(cat "$work/missing/err")" = 'gridora-matrix: no-such-folder\matrix.txt: Invalid filename (no folder no-such-folder)'

# Wine shows a file without write bits as read-only. For root it would still
# open it, so this is the file layer's own check; an unprivileged user gets
# Wine's refusal as well (below).
dir="$work/read-only"
mkdir -p "$dir"
printf 'kept\r\n' >"$dir/matrix.txt"
chmod a-w "$dir/matrix.txt"
win "$dir/try" -o ../matrix.txt 3 4 10
check "a read-only file is Access denied" \
  test "$(cat "$dir/try/err")" = "gridora-matrix: ../matrix.txt: Access denied (a read-only file)"
check "a read-only file is left unchanged" cmp -s "$dir/matrix.txt" <(crlf kept)

if ((EUID == 0)) && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  # A prefix of nobody's own, as Wine will not use another user's.
  user_dir="$work/nobody"
  mkdir -p "$user_dir/prefix" "$user_dir/run"
  cp "$exe" "$user_dir/gridora-matrix.exe"
  printf 'kept\r\n' >"$user_dir/run/matrix.txt"
  chmod a-w "$user_dir/run/matrix.txt"
  chown -R nobody: "$user_dir"
  chmod 755 "$work"
  as_nobody() {
    (cd "$user_dir/run" && setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
      env HOME="$user_dir" WINEPREFIX="$user_dir/prefix" "$@")
  }
  as_nobody "$wine" wineboot --init >/dev/null 2>&1 || true
  status=0
  as_nobody "$wine" ../gridora-matrix.exe 3 4 10 >"$work/nobody.out" 2>&1 || status=$?
  as_nobody "$(dirname "$wine")/wineserver" -k 2>/dev/null || true
  check "for an unprivileged user, a read-only file is Access denied" \
    test "$status" = 1 -a "$(tr -d '\r' <"$work/nobody.out")" = "gridora-matrix: matrix.txt: Access denied (a read-only file)"
  check "for an unprivileged user, a read-only file is left unchanged" \
    cmp -s "$user_dir/run/matrix.txt" <(crlf kept)
else
  echo "skipped: the read-only case as an unprivileged user needs root, setpriv and the user nobody"
fi

# Standard output closed, and a reader that goes away.
status=0
"$wine" "$exe" -f csv -o - 3 4 20 >&- 2>"$work/closed.err" || status=$?
check "a closed standard output is Invalid file handle" \
  test "$status" = 1 -a "$(tr -d '\r' <"$work/closed.err")" = "gridora-matrix: standard output: Invalid file handle"
set +o pipefail
"$wine" "$exe" -f csv -o - 1000 1000 20 2>"$work/pipe.err" | head -c 10 >/dev/null
status=${PIPESTATUS[0]}
set -o pipefail
check "a broken pipe ends quietly, with the status a shell gives it" \
  test "$status" = 141 -a ! -s "$work/pipe.err"

# A full disk: a small tmpfs as drive T:. A map bigger than its free space
# is refused before a byte is written; a write that fails on the way (a file
# size limit) leaves the old map and no temporary file.
disk="$work/disk"
mkdir -p "$disk"
if mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
  mounts+=("$disk")
  ln -sfn "$disk" "$WINEPREFIX/dosdevices/t:"
  printf 'kept\r\n' >"$disk/matrix.txt"
  win "$work/full" -o 'T:\matrix.txt' 1000 1000 10
  message=$(cat "$work/full/err")
  echo "note: a map too big for the drive gives: $message"
  check "a map too big for the drive is Disk Full, with the sizes" \
    grep -qxE 'gridora-matrix: T:\\matrix\.txt: Disk Full \(needs 1\.1 MB, [0-9.]+ kB free\)' <<<"$message"
  check "a map too big for the drive exits with 1" test "$(cat "$work/full/status")" = 1
  check "a map too big for the drive leaves the old one" cmp -s "$disk/matrix.txt" <(crlf kept)
  check "nothing else is written there" test "$(ls "$disk")" = matrix.txt
  win "$work/fits" -o 'T:\matrix.txt' 3 4 10
  check "a map that fits replaces the old one" cmp -s "$disk/matrix.txt" <(crlf 5578 6858 4663)
else
  echo "skipped: the full disk needs a tmpfs, and mounting is not allowed here"
fi
printf 'kept\r\n' >"$work/matrix.txt"
status=0
(cd "$work" && trap '' XFSZ && ulimit -f 64 && "$wine" "$exe" 1000 1000 10 2>limit.err) || status=$?
check "a write that fails on the way is Disk Full" \
  test "$status" = 1 -a "$(tr -d '\r' <"$work/limit.err")" = "gridora-matrix: matrix.txt: Disk Full"
check "a write that fails on the way leaves the old map" cmp -s "$work/matrix.txt" <(crlf kept)
check "a write that fails on the way leaves no temporary file" no_temporary_file "$work"

# A write-protected medium: Wine reports a read-only mount as a refusal
# (Access denied) rather than as the write-protect error, so either is taken,
# as long as it is refused and nothing is made there.
medium="$work/medium"
mkdir -p "$medium"
if mount -t tmpfs -o size=64k,ro tmpfs "$medium" 2>/dev/null; then
  mounts+=("$medium")
  ln -sfn "$medium" "$WINEPREFIX/dosdevices/u:"
  win "$work/protected" -o 'U:\matrix.txt' 3 4 10
  message=$(cat "$work/protected/err")
  echo "note: a read-only medium gives: $message"
  check "a write-protected medium is refused" \
    grep -qxE 'gridora-matrix: U:\\matrix\.txt: (Unknown Run-Time error : 150 \(a read-only file system\)|Access denied)' <<<"$message"
  check "nothing is made on it" test ! -e "$medium/matrix.txt"
else
  echo "skipped: the write-protected medium needs a tmpfs, and mounting is not allowed here"
fi

finish_checks

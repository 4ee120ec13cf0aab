#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# gridora-matrix.exe under Wine, end to end: the examples, the conversions,
# every format and the usage errors, held byte for byte to the Linux build's
# gridora-matrix; then the file faults, with a second Windows process holding
# the file, and a full disk on a tmpfs mapped as a Wine drive.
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
text_output=true
same_as_linux "--version" --version
same_as_linux "--help" --help
text_output=false
same_as_linux "an unknown format" -f bmp 1 1 1
same_as_linux "--scale for text" --scale 2 1 1 1
same_as_linux "a wrong number of arguments" 1 1
same_as_linux "an unknown option" 4 5 -v
same_as_linux "the format from the name" -s 5 -o 'Level.PNG' 30 40 12
same_as_linux "-f over the name" -s 5 -f csv -o level.tmx 30 40 12
same_as_linux "a Tiled map to standard output" -f tmx -o - 1 1 1
same_as_linux "a picture with no cells" -f png 0 5 5

# A second process holds the file with no sharing.
dir="$work/held"
mkdir -p "$dir"
printf 'kept\r\n' >"$dir/matrix.txt"
(cd "$dir" && exec "$wine" "$hold" matrix.txt release >held.out 2>&1) &
holder=$!
for _ in $(seq 300); do
  grep -q held "$dir/held.out" 2>/dev/null && break
  sleep 0.1
done
check "the other process holds the file" grep -q held "$dir/held.out"
win "$dir/try" -o ../matrix.txt 3 4 10
check "a file held elsewhere is Access denied" test "$(cat "$dir/try/err")" = "gridora-matrix: Access denied"
check "a file held elsewhere is left unchanged" cmp -s "$dir/matrix.txt" <(crlf kept)
touch "$dir/release"
wait "$holder"
win "$dir/again" -o ../matrix.txt 3 4 10
check "once let go, the file is written" cmp -s "$dir/matrix.txt" <(crlf 5578 6858 4663)

dir="$work/folder"
mkdir -p "$dir/matrix.txt"
win "$dir" 3 4 10
check "a folder named matrix.txt is Access denied" test "$(cat "$dir/err")" = "gridora-matrix: Access denied"
check "the folder stays a folder" test -d "$dir/matrix.txt"

win "$work/missing" -o 'no-such-folder\matrix.txt' 3 4 10
check "a missing folder is Invalid filename" \
  test "$(cat "$work/missing/err")" = "gridora-matrix: Invalid filename"

# Wine shows a file without write bits as read-only. For root it would still
# open it, so this is the file layer's own check; an unprivileged user gets
# Wine's refusal as well (below).
dir="$work/read-only"
mkdir -p "$dir"
printf 'kept\r\n' >"$dir/matrix.txt"
chmod a-w "$dir/matrix.txt"
win "$dir/try" -o ../matrix.txt 3 4 10
check "a read-only file is Access denied" test "$(cat "$dir/try/err")" = "gridora-matrix: Access denied"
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
    test "$status" = 1 -a "$(tr -d '\r' <"$work/nobody.out")" = "gridora-matrix: Access denied"
  check "for an unprivileged user, a read-only file is left unchanged" \
    cmp -s "$user_dir/run/matrix.txt" <(crlf kept)
else
  echo "skipped: the read-only case as an unprivileged user needs root, setpriv and the user nobody"
fi

# Standard output closed, and a reader that goes away.
status=0
"$wine" "$exe" -f csv -o - 3 4 20 >&- 2>"$work/closed.err" || status=$?
check "a closed standard output is Invalid file handle" \
  test "$status" = 1 -a "$(tr -d '\r' <"$work/closed.err")" = "gridora-matrix: Invalid file handle"
set +o pipefail
"$wine" "$exe" -f csv -o - 1000 1000 20 2>"$work/pipe.err" | head -c 10 >/dev/null
status=${PIPESTATUS[0]}
set -o pipefail
check "a broken pipe ends quietly, with the status a shell gives it" \
  test "$status" = 141 -a ! -s "$work/pipe.err"

# A full disk: a small tmpfs as drive T:.
disk="$work/disk"
mkdir -p "$disk"
if mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
  mounts+=("$disk")
  ln -sfn "$disk" "$WINEPREFIX/dosdevices/t:"
  win "$work/full" -o 'T:\matrix.txt' 1000 1000 10
  run "$work/full-linux" "$host" 1000 1000 10
  size=$(stat -c %s "$disk/matrix.txt")
  check "a full disk is Disk Full" test "$(cat "$work/full/err")" = "gridora-matrix: Disk Full"
  check "a full disk exits with 1" test "$(cat "$work/full/status")" = 1
  check "the file keeps whole blocks ($size bytes)" test "$size" -gt 0 -a $((size % 256)) = 0
  check "the blocks kept are the map's first bytes" \
    cmp -s "$disk/matrix.txt" <(head -c "$size" "$work/full-linux/matrix.txt")
  rm "$disk/matrix.txt"
  win "$work/fits" -o 'T:\matrix.txt' 3 4 10
  check "with room again, the same drive takes the map" cmp -s "$disk/matrix.txt" <(crlf 5578 6858 4663)
else
  echo "skipped: the full disk needs a tmpfs, and mounting is not allowed here"
fi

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
    grep -qxE 'gridora-matrix: (Unknown Run-Time error : 150|Access denied)' <<<"$message"
  check "nothing is made on it" test ! -e "$medium/matrix.txt"
else
  echo "skipped: the write-protected medium needs a tmpfs, and mounting is not allowed here"
fi

finish_checks

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# gridora-matrix.exe in a real console under Wine: its messages, help and
# version show as typed whatever the console's code page, read back from the
# console's screen by console_probe.exe; written to a file they stay the
# Linux build's UTF-8 bytes. Wine's console has a screen only with a display,
# so the test has an X server of its own.
#   console_test.sh WINE CONSOLE_PROBE.EXE GRIDORA-MATRIX.EXE LINUX-GRIDORA-MATRIX
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/x_session.sh"
source "$here/wine_prefix.sh"
source "$here/../support/check.sh"
require_tools Xvfb openbox xprop python3

wine=$1
probe_exe=$(realpath "$2")
exe=$(realpath "$3")
host=$(realpath "$4")
# The arguments reach Wine, and the Linux program, as typed.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
cleanup() {
  stop_wine_prefix
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT
start_x_session
start_wine_prefix "$wine" "$work/prefix"
mkdir -p "$work/windows" "$work/linux"

# What the console shows: console CODEPAGE STREAMS ARGUMENTS...
console() {
  (cd "$work/windows" && "$wine" "$probe_exe" "$1" "$2" "$exe" "${@:3}" 2>/dev/null)
}

# Text as a screen 80 columns wide shows it: each line in rows of 80
# characters, without their trailing blanks.
as_screen() {
  python3 -c '
import sys
text = sys.stdin.buffer.read().decode("utf-8")
for line in text.split("\n")[:-1]:
    for start in range(0, max(len(line), 1), 80):
        print(line[start:start + 80].rstrip(" "))'
}

# What the console should show: the Linux program's output on the streams
# that go to the console, and its status.
expected() {  # expected CODEPAGE STREAMS ARGUMENTS...
  local status=0
  (cd "$work/linux" && "$host" "${@:3}" >out 2>err) || status=$?
  echo "codepage $1"
  case $2 in
  both) cat "$work/linux/out" "$work/linux/err" ;;
  out) cat "$work/linux/out" ;;
  err) cat "$work/linux/err" ;;
  esac | as_screen
  echo "status $status"
}

shows_as_typed() {  # shows_as_typed DESCRIPTION CODEPAGE STREAMS ARGUMENTS...
  local seen wanted
  seen=$(console "${@:2}")
  wanted=$(expected "${@:2}")
  check "$1 (code page $2, $3 on the console)" test "$seen" = "$wanted"
  if [[ "$seen" != "$wanted" ]]; then
    diff <(echo "$wanted") <(echo "$seen") | head -n 20 || true
  fi
}

# Field texts beyond ASCII, in code pages that hold some of their letters,
# all of them, or none.
for codepage in 437 866 1252 65001; do
  for text in 'ё1' 'Ширина' '€ü1' '日本1'; do
    shows_as_typed "the message for \"$text\"" "$codepage" both 1 1 "$text"
  done
done
# A message longer than the program's buffer: a letter may fall across its end.
long=$(printf 'ё%.0s' {1..3000})1
shows_as_typed "a message of 3000 Cyrillic letters" 866 both 1 1 "$long"
check "the long one fills rows" test "$(console 866 both 1 1 "$long" | wc -l)" -gt 30

shows_as_typed "--version" 437 both --version
# The help is Windows' own: the console shows what goes into a file.
(cd "$work/windows" && "$wine" "$exe" --help >help 2>/dev/null) || true
help=$(printf 'codepage 866\n%s\nstatus 0' "$(tr -d '\r' <"$work/windows/help" | as_screen)")
check "--help (code page 866, both on the console)" test "$(console 866 both --help)" = "$help"
# Each stream on its own: a message is on standard error only, the help on
# standard output only.
shows_as_typed "a message, standard output on the console" 437 out 1 1 'ё1'
shows_as_typed "a message, standard error on the console" 437 err 1 1 'ё1'
shows_as_typed "--help, standard error on the console" 437 err --help

check "/? shows the help and ends with 0" test "$(console 866 both '/?')" = "$help"
# CON is the console itself: the map shows on it, as -o - shows it.
# A console ends a line at its line feed; the map's carriage returns only
# go back to the line's start.
check "-o CON writes the map onto the console" \
  test "$(console 437 both -o CON 3 4 10)" = "$(expected 437 both -o - 3 4 10 | tr -d '\r')"

# Standard output and standard error to files: UTF-8 bytes, as on Linux, in
# text mode's CR LF lines.
status=0
(cd "$work/windows" && "$wine" "$exe" 1 1 'ё1' >out 2>err) || status=$?
host_status=0
(cd "$work/linux" && "$host" 1 1 'ё1' >out 2>err) || host_status=$?
check "a message to a file is the Linux program's UTF-8" \
  test "$(tr -d '\r' <"$work/windows/err")" = "$(cat "$work/linux/err")" -a ! -s "$work/windows/out"
check "with its lines ended by CR LF" grep -q $'\r$' "$work/windows/err"
check "and the Linux program's status, a usage error's 2 (got $status)" \
  test "$status" = "$host_status" -a "$status" = 2
status=0
(cd "$work/windows" && "$wine" "$exe" '/?' >out 2>err) || status=$?
check "/? to a file is the help, with status 0 (got $status)" \
  test "$status" = 0 -a -s "$work/windows/out" -a ! -s "$work/windows/err" -a \
  -z "$(cmp "$work/windows/out" "$work/windows/help" 2>&1)"

finish_checks

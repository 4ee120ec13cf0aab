#!/usr/bin/env bash
# The real gridora in a real X server with a window manager, driven by real
# key events: generating, the error dialog's OK and Cancel, Exit and Alt+F4.
set -euo pipefail

gridora=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

work=$(mktemp -d)
app_pid=""
cleanup() {
  if [[ -n "$app_pid" ]]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT

source "$here/../support/check.sh"

wait_for_window() {  # wait_for_window TITLE-REGEX -> window id
  local id tries=0
  until id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [[ -n "$id" ]]; do
    ((tries++ < 200)) || return 1
    sleep 0.05
  done
  echo "$id"
}

window_gone() {  # window_gone TITLE-REGEX
  local tries=0
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    ((tries++ < 200)) || return 1
    sleep 0.05
  done
}

start_gridora() {
  (cd "$work" && exec "$gridora" >/dev/null 2>&1) &
  app_pid=$!
  main_window=$(wait_for_window '^Gridora 0\.6\.3 Lite$')
  xdotool windowactivate --sync "$main_window" >/dev/null 2>&1 || true
  sleep 0.3
}

# Waits for gridora to end and checks its exit status.
expect_exit() {  # expect_exit DESCRIPTION STATUS
  local status=0 tries=0
  while kill -0 "$app_pid" 2>/dev/null; do
    if ((tries++ > 200)); then
      check "$1: gridora ended" false
      return
    fi
    sleep 0.05
  done
  wait "$app_pid" || status=$?
  app_pid=""
  check "$1: exit status $2 (got $status)" test "$status" = "$2"
}

keys() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }
fill_field() { keys Tab ctrl+a; type_text "$1"; }

start_x_session

# Placement: the area below the caption starts at (453, 66), 278 x 182.
start_gridora
geometry=$(xwininfo -id "$main_window")
check "window placed at 453,66" grep -q 'Absolute upper-left X:  453' <<<"$geometry"
check "window placed at 453,66" grep -q 'Absolute upper-left Y:  66' <<<"$geometry"
check "window is 278 x 182" grep -q 'Width: 278' <<<"$geometry"
check "window is 278 x 182" grep -q 'Height: 182' <<<"$geometry"

# Fields in order, Tab to the button, Space.
fill_field 3
fill_field 4
fill_field 10
keys Tab space
sleep 0.5
check "matrix.txt is the example, byte for byte" \
  cmp -s "$work/matrix.txt" <(printf '5578\r\n6858\r\n4663\r\n')

# Enter in a field generates nothing.
rm -f "$work/matrix.txt"
keys shift+Tab Return
sleep 0.3
check "Enter in a field writes nothing" test ! -e "$work/matrix.txt"

# A bad number: the dialog, then Enter (OK) leaves the window open and usable.
keys shift+Tab shift+Tab ctrl+a
type_text abc
keys Tab Tab Tab space
dialog=$(wait_for_window '^gridora$') || dialog=""
check "the error dialog comes up, captioned gridora" test -n "$dialog"
keys Return
check "OK closes the dialog" window_gone '^gridora$'
sleep 0.3
check "the window stays open after OK" kill -0 "$app_pid"
check "nothing was written for the bad number" test ! -e "$work/matrix.txt"

# Again, and this time Escape (Cancel) ends the program with status 0.
keys space
dialog=$(wait_for_window '^gridora$') || dialog=""
check "a second dialog comes up" test -n "$dialog"
keys Escape
expect_exit "Cancel in the error dialog" 0

# The Exit menu item, reached with F10.
start_gridora
keys F10
sleep 0.3
keys Down Return
expect_exit "File > Exit" 0
check "Exit writes no file" test ! -e "$work/matrix.txt"

# Alt alone reaches the menu bar too.
start_gridora
keys alt
sleep 0.2
keys Return
sleep 0.3
keys Return
expect_exit "Alt, then Exit" 0

# The window manager's close: Alt+F4.
start_gridora
keys alt+F4
expect_exit "Alt+F4" 0
check "closing writes no file" test ! -e "$work/matrix.txt"

finish_checks

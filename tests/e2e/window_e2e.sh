#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real gridora in a real X server with a window manager, driven by real
# key events: generating, the error dialog's OK, Cancel and Ctrl+C, long and
# right-to-left field texts in the dialog, Exit and Alt+F4.
#   window_e2e.sh GRIDORA GRIDORA-MATRIX VERSION X Y WIDTH HEIGHT
# Screenshots of the dialog cases go to $E2E_SCREENSHOTS (default: the
# current folder) when ImageMagick's import is there.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
source "$here/x_input.sh"
source "$here/../support/check.sh"
source "$here/window_checks.sh"
require_tools Xvfb openbox xdotool xwininfo xprop xclip xev stdbuf

gridora=$(realpath "$1")
gridora_matrix=$(realpath "$2")
version=$3
designed=("$4" "$5" "$6" "$7")
title="^Gridora ${version//./\\.} Lite\$"
shots=${E2E_SCREENSHOTS:-$PWD}

work=$(mktemp -d)
xev_pid=""
cleanup() {
  stop_window
  stop_clipboard
  if [[ -n "$xev_pid" ]]; then
    kill "$xev_pid" 2>/dev/null || true
  fi
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT

visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
window_shown() { [[ -n "$(visible_window "$1")" ]]; }
window_hidden() { ! window_shown "$1"; }
wait_for_window() {  # wait_for_window TITLE-REGEX -> window id
  poll window_shown "$1" && visible_window "$1"
}
dialog_shown() { window_shown '^gridora$'; }
dialog_gone() { window_hidden '^gridora$'; }
# The window manager focuses a window some time after it maps it.
dialog_ready() { is_active "$(visible_window '^gridora$')"; }
# The menu drop-down is a window of its own beside the main window.
menu_open() { (($(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l) > 1)); }

start_window() {
  (cd "$work" && exec "$gridora" >/dev/null 2>&1) &
  app_pid=$!
  main_window=$(wait_for_window "$title")
  xdotool windowactivate "$main_window" >/dev/null 2>&1 || true
  poll is_active "$main_window"
}

screenshot() {  # screenshot WINDOW-ID NAME
  if command -v import >/dev/null 2>&1; then
    import -window "$1" "$shots/$2.png" && echo "screenshot: $shots/$2.png"
  fi
}

start_x_session

# Placement: the area below the caption starts at the designed point, at the designed size.
start_window
read -r x y width height < <(window_rect "$main_window")
check "window placed at ${designed[0]},${designed[1]} (got $x,$y)" \
  test "$x,$y" = "${designed[0]},${designed[1]}"
check "window is ${designed[2]} x ${designed[3]} (got $width x $height)" \
  test "$width x $height" = "${designed[2]} x ${designed[3]}"

# Fields in order, Tab to the button, Space; then Enter in a field.
expect_example_then_enter_in_a_field space

# A bad number: the dialog, then Enter (OK) leaves the window open and usable.
keys shift+Tab shift+Tab shift+Tab ctrl+a
type_text abc
keys Tab Tab Tab space
dialog=$(wait_for_window '^gridora$') || dialog=""
check "the error dialog comes up, captioned gridora" test -n "$dialog"
check "and takes the keys" poll dialog_ready
screenshot "$(frame_of "$dialog")" e2e-dialog
keys ctrl+c
check "Ctrl+C in the dialog copies its text" \
  poll clipboard_holds "$(dialog_text '"abc" is an invalid integer.' $'\n')"
expect_ok_goes_on
# Keys go to the window once the window manager has given it back the focus.
check "the window is active again" poll is_active "$main_window"

# Long field texts: the dialog stays centred and wholly on the screen.
expect_dialog_fits() {  # expect_dialog_fits DESCRIPTION SCREENSHOT-NAME
  local dialog frame fx fy fw fh cx cy cw ch
  dialog=$(wait_for_window '^gridora$') || dialog=""
  check "$1: the dialog comes up" test -n "$dialog"
  [[ -n "$dialog" ]] || return 0
  frame=$(frame_of "$dialog")
  read -r fx fy fw fh < <(window_rect "$frame")
  read -r cx cy cw ch < <(window_rect "$dialog")
  echo "$1: frame $fx,$fy ${fw}x$fh, client $cx,$cy ${cw}x$ch"
  check "$1: the frame is wholly on the screen" rect_on_screen "$fx" "$fy" "$fw" "$fh"
  # Placed again once the window manager has framed it, if it has to be.
  check "$1: the frame is centred" poll frame_centred "$dialog"
  read -r fx fy fw fh < <(window_rect "$(frame_of "$dialog")")
  echo "$1: placed at $fx,$fy"
  # Placed in the frame the main window has before it is mapped: the window
  # manager shows it centred, rather than somewhere else first.
  poll frame_mapped "$frame" || true
  echo "$1: frame places since mapped:" $(frame_places "$frame" | tr ' ' ',')
  check "$1: the frame was centred from the moment it showed" frame_always_centred "$frame"
  screenshot "$frame" "$2"
  check "$1: the dialog takes the keys" poll is_active "$dialog"
  keys Return
  check "$1: OK closes the dialog" poll window_hidden '^gridora$'
  check "$1: the window is active again" poll is_active "$main_window"
}

frame_centred() {  # frame_centred CLIENT-WINDOW
  local x y w h
  read -r x y w h < <(window_rect "$(frame_of "$1")")
  rect_centred "$x" "$y" "$w" "$h"
}

# Where a frame window has been, as "x y width height" lines, from the X
# server's notices on the root window: where it was as it was mapped, then
# every move until it was unmapped.
frame_places() {  # frame_places FRAME-ID
  awk -v frame="$1," '
    /^[A-Za-z]+ event,/ {kind = $1; next}
    kind != "" && $4 == frame {
      if (kind == "ConfigureNotify") {
        place = $5; gsub(/[(),]/, " ", place); split(place, at, " ")
        last = at[1] " " at[2] " " $7 + 0 " " $9 + 0
        if (mapped) print last
      } else if (kind == "MapNotify") {
        mapped = 1; print last
      } else if (kind == "UnmapNotify") {
        exit
      }
    }
    {kind = ""}' "$root_events"
}
frame_mapped() { [[ -n "$(frame_places "$1")" ]]; }
frame_always_centred() {  # frame_always_centred FRAME-ID
  local places x y w h
  places=$(frame_places "$1")
  [[ -n "$places" ]] || return 1
  while read -r x y w h; do
    rect_centred "$x" "$y" "$w" "$h" || return 1
  done <<<"$places"
}

# The X server reports every window mapped or moved on the screen; a property
# set on the root window shows when xev has begun to listen.
root_events="$work/root-events"
stdbuf -oL xev -root -event substructure -event property >"$root_events" 2>/dev/null &
xev_pid=$!
xev_listens() {
  xprop -root -f GRIDORA_E2E 8s -set GRIDORA_E2E listening
  grep -q GRIDORA_E2E "$root_events"
}
poll xev_listens || echo "xev did not begin to listen: the frame checks below will fail"
paste_into_width "$(printf '7%.0s' {1..5000})"
expect_dialog_fits "5000 digits" e2e-dialog-5000
paste_into_width "$(printf '7%.0s' {1..32767})"
expect_dialog_fits "32767 digits" e2e-dialog-32767

# Right-to-left text in a field stays inside its quotes.
paste_into_width $'\xe2\x80\xae1235'
expect_dialog_fits "a right-to-left override" e2e-dialog-override
paste_into_width $'\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 12'
expect_dialog_fits "Hebrew" e2e-dialog-hebrew
check "the window stays open after the long texts" kill -0 "$app_pid"

# Again, and this time Escape (Cancel) ends the program with status 0.
expect_escape_ends

# The Exit menu item, reached with F10.
start_window
keys F10
check "F10 opens the menu" poll menu_open
keys Down Return
expect_exit "File > Exit" 0
check "Exit writes no file" test ! -e "$work/matrix.txt"

# Alt alone reaches the menu bar too.
start_window
keys alt
keys Return
check "Alt, then Enter, opens the menu" poll menu_open
keys Return
expect_exit "Alt, then Exit" 0

expect_alt_f4_ends

finish_checks

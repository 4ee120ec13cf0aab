# SPDX-License-Identifier: MIT
# Sourced by both windows' end-to-end scripts, after x_input.sh and
# check.sh: what the Qt window and the Win32 one are checked for alike.
# The script sets work (the folder the window runs in) and gridora_matrix,
# sets app_pid as it starts the window, and defines start_window (starts it
# and waits until it is active), dialog_shown, dialog_ready (the dialog is
# active, so that keys go to it) and dialog_gone.

app_pid=""
# Ends the window, where it still runs.
stop_window() {
  if [[ -n "$app_pid" ]]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
  fi
}
gridora_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
file_is() { [[ -f "$1" ]] && cmp -s "$1" "$2"; }
is_active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }

# Waits for the window to end and checks its exit status.
expect_exit() {  # expect_exit DESCRIPTION STATUS
  local status=0
  if ! poll gridora_ended; then
    check "$1: the program ended" false
    return
  fi
  wait "$app_pid" || status=$?
  app_pid=""
  check "$1: exit status $2 (got $status)" test "$status" = "$2"
}

# The error dialog's text for a message, with BREAK for each carriage return.
dialog_text() {  # dialog_text MESSAGE BREAK
  printf '%s%s%sPress OK to ignore and risk data corruption.%sPress Cancel to kill the program.' \
    "$1" "$2" "$2" "$2"
}

# Centred on the screen, give or take a pixel of rounding; wholly on it.
rect_centred() {  # rect_centred X Y WIDTH HEIGHT
  (((2 * $1 + $3 - x_screen_width) ** 2 <= 4 && (2 * $2 + $4 - x_screen_height) ** 2 <= 4))
}
rect_on_screen() {  # rect_on_screen X Y WIDTH HEIGHT
  (($1 >= 0 && $2 >= 0 && $1 + $3 <= x_screen_width && $2 + $4 <= x_screen_height))
}

fill_field() { keys Tab ctrl+a; type_text "$1"; }
# From the button: back to the width field, paste TEXT over it, press the button.
paste_into_width() {  # paste_into_width TEXT
  clipboard "$1"
  keys shift+Tab shift+Tab shift+Tab ctrl+a ctrl+v Tab Tab Tab space
}

# From the tab row: the three fields, then the button. Enter in a field then
# generates nothing, and KEY on the button continues the draw where the first
# press stopped: gridora-matrix, told to skip the first's 3 x 4 cells,
# writes the same file.
expect_example_then_enter_in_a_field() {  # expect_example_then_enter_in_a_field KEY
  rm -f "$work/matrix.txt"
  fill_field 3
  fill_field 4
  fill_field 10
  keys Tab space
  # A file to compare with: each poll reads it again.
  printf '5578\r\n6858\r\n4663\r\n' >"$work/example"
  check "3, 4, 10: matrix.txt is the example, byte for byte" \
    poll file_is "$work/matrix.txt" "$work/example"
  rm -f "$work/matrix.txt"
  keys shift+Tab Return
  (cd "$work" && "$gridora_matrix" --skip 12 -o second 3 4 10)
  keys Tab "$1"
  check "Enter in a field wrote nothing; $1 on the button continues the sequence" \
    poll file_is "$work/matrix.txt" "$work/second"
  rm -f "$work/matrix.txt"
}

# With the dialog for a bad number up: OK (Enter) closes it, and the window
# stays, with nothing written.
expect_ok_goes_on() {
  keys Return
  check "OK closes the dialog" poll dialog_gone
  check "the window stays open after OK" kill -0 "$app_pid"
  check "nothing was written for the bad number" test ! -e "$work/matrix.txt"
}

# From the button: a last dialog, where Escape (Cancel) ends the program
# with status 0.
expect_escape_ends() {
  keys space
  check "a last dialog comes up" poll dialog_shown
  check "and takes the keys" poll dialog_ready
  keys Escape
  expect_exit "Escape in the error dialog" 0
}

# The window manager's close, Alt+F4, ends it with 0 and writes nothing.
expect_alt_f4_ends() {
  start_window
  keys alt+F4
  expect_exit "Alt+F4" 0
  check "closing writes no file" test ! -e "$work/matrix.txt"
}

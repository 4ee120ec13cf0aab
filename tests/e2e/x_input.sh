# SPDX-License-Identifier: MIT
# Sourced by the end-to-end scripts: waiting for an event (poll), real key
# events and the clipboard, in the X session of x_session.sh.

source "$(dirname "${BASH_SOURCE[0]}")/../support/poll.sh"

keys() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 40 -- "$1"; }

# A reader waits for ever on an owner that goes away before it answers.
clipboard_holds() {
  [[ "$(timeout 2 xclip -selection clipboard -t UTF8_STRING -o 2>/dev/null)" == "$1" ]]
}

# Puts text on the clipboard, served by xclip (clip_pid) until the next one.
clip_pid=""
stop_clipboard() {
  if [[ -n "$clip_pid" ]]; then
    kill "$clip_pid" 2>/dev/null || true
    wait "$clip_pid" 2>/dev/null || true
    clip_pid=""
  fi
}
clipboard() {  # clipboard TEXT
  stop_clipboard
  printf '%s' "$1" | xclip -selection clipboard -t UTF8_STRING -quiet >/dev/null 2>&1 &
  clip_pid=$!
  poll clipboard_holds "$1"
}

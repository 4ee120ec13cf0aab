# SPDX-License-Identifier: MIT
# Sourced by the end-to-end scripts: a private X server with a window manager.
# start_x_session sets DISPLAY; stop_x_session ends what start_x_session began.

source "$(dirname "${BASH_SOURCE[0]}")/../support/poll.sh"

x_session_pids=()
x_screen_width=1024
x_screen_height=768

# Skips the whole test (ctest's SKIP_RETURN_CODE) when a tool it needs is missing.
require_tools() {  # require_tools TOOL...
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed (scripts/install-deps test)"
      exit 77
    fi
  done
}

file_has_text() { [[ -s "$1" ]]; }
window_manager_answers() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_x_session() {
  local fd_file
  fd_file=$(mktemp)
  # -displayfd picks a free display and reports its number once it listens.
  Xvfb -displayfd 3 -screen 0 "${x_screen_width}x${x_screen_height}x24" -nolisten tcp \
    3>"$fd_file" 2>/dev/null &
  x_session_pids+=($!)
  poll file_has_text "$fd_file" || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  local wm_log
  wm_log=$(mktemp)
  openbox --sm-disable >/dev/null 2>"$wm_log" &
  x_session_pids+=($!)
  # The window manager owns the screen once it answers for the root window.
  if ! poll window_manager_answers; then
    echo "openbox did not start on $DISPLAY; it said: $(cat "$wm_log")" >&2
    rm -f "$wm_log"
    return 1
  fi
  rm -f "$wm_log"
}

stop_x_session() {
  local pid
  for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
    pid=${x_session_pids[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  x_session_pids=()
}

# The window manager's frame around a client window.
frame_of() {  # frame_of WINDOW-ID -> frame window id
  xwininfo -id "$1" -children | awk '/Parent window id/ {print $4}'
}

# "x y width height" of a window on the screen.
window_rect() {  # window_rect WINDOW-ID
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ {x = $4}
    /Absolute upper-left Y:/ {y = $4}
    /Width:/ {w = $2}
    /Height:/ {h = $2}
    END {print x, y, w, h}'
}

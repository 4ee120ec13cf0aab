# Sourced by the end-to-end scripts: a private X server with a window manager.
# start_x_session sets DISPLAY; stop_x_session ends what start_x_session began.

x_session_pids=()

start_x_session() {
  local fd_file
  fd_file=$(mktemp)
  # -displayfd picks a free display and reports its number once it listens.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd_file" 2>/dev/null &
  x_session_pids+=($!)
  local tries=0
  while [[ ! -s "$fd_file" ]]; do
    ((tries++ < 100)) || { echo "Xvfb did not start" >&2; return 1; }
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  openbox --sm-disable >/dev/null 2>&1 &
  x_session_pids+=($!)
  # The window manager owns the screen once it answers for the root window.
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    ((tries++ < 100)) || { echo "openbox did not start" >&2; return 1; }
    sleep 0.05
  done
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

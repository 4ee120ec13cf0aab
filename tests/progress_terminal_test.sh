#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# gridora-matrix's progress line in a real terminal (tmux): drawn while the
# map is written, and gone from the screen when the run ends and when Ctrl-C
# ends it, which also leaves the old map and no temporary file.
#
#   tests/progress_terminal_test.sh GRIDORA-MATRIX
set -euo pipefail
matrix=$(realpath "$1")
source "$(dirname "$0")/support/poll.sh"
if ! command -v tmux >/dev/null; then
  echo "skipped: tmux is not installed (scripts/install-deps test)"
  exit 77
fi

work=$(mktemp -d)
socket=$work/tmux.socket
terminal() { tmux -S "$socket" "$@"; }
trap 'terminal kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
not() { ! "$@"; }
screen() { terminal capture-pane -p -t run; }
screen_has() { screen | grep -qF -- "$1"; }
# The screen was cleared before the run: a prompt alone on a line is the next.
prompt_back() { screen | grep -qx '\$'; }

terminal new-session -d -s run -x 120 -y 20 -c "$work" \
  "env -i PATH=/usr/bin:/bin TERM=xterm PS1='$ ' bash --norc --noprofile"
# Everything the terminal is sent, to see that the line was drawn at all.
terminal pipe-pane -o -t run "cat >>'$work/sent'"
poll screen_has '$'

# A run to its end: the line was drawn, and nothing of it stays.
terminal send-keys -t run "'$matrix' --progress -o done.txt 4000 4000 10; echo status=\$?" Enter
poll screen_has 'status=0'
check "the progress line was drawn" grep -qF 'cells/s' "$work/sent"
check "no progress line stays after the run" not screen_has 'cells/s'
check "the map is whole" test "$(stat -c %s "$work/done.txt")" = $((4000 * 4002))

# Ctrl-C in the middle of a big run: the line goes, the status is 130, the
# old map stays and the temporary file goes.
echo "the old map" >"$work/big.txt"
terminal send-keys -t run "clear; '$matrix' -o big.txt 40000 40000 10" Enter
poll screen_has 'cells/s'
terminal send-keys -t run C-c
# The shell stops a command line that Ctrl-C ended, so the status is asked
# for on the next one.
poll prompt_back
terminal send-keys -t run "echo status=\$?" Enter
check "Ctrl-C ends the run with status 130" poll screen_has 'status=130'
check "no progress line stays after Ctrl-C" not screen_has 'cells/s'
check "the old map stays" test "$(cat "$work/big.txt")" = "the old map"
check "no temporary file stays" not compgen -G "$work/big.txt.gridora-*"

if ((failures > 0)); then
  screen
  exit 1
fi

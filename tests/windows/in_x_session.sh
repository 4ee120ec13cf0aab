#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine on a private X server, in a Wine prefix
# of its own made there: Wine makes no window without a display.
#   in_x_session.sh WINE PROGRAM.EXE [ARGUMENT...]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/x_session.sh"
source "$here/wine_prefix.sh"
require_tools Xvfb openbox xprop

wine=$1
program=$(realpath "$2")
shift 2
work=$(mktemp -d)
cleanup() {
  stop_wine_prefix
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT

start_x_session
start_wine_prefix "$wine" "$work/prefix"
"$wine" "$program" "$@"

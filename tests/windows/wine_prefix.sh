# SPDX-License-Identifier: MIT
# Sourced by the Windows programs' end-to-end tests: a Wine prefix of the
# test's own, made while the display is there, so that Wine's desktop process
# talks to the test's X server.
#   start_wine_prefix WINE DIR   sets wine, wine_server and WINEPREFIX
#   stop_wine_prefix             ends the prefix's server and its programs

start_wine_prefix() {
  wine=$1
  wine_server=$(dirname "$wine")/wineserver
  # No menu entries or file types on the host for what Wine installs.
  export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
  # The server first, so that it stays up between the test's programs (one
  # that wineboot starts ends when idle, under a program connecting just
  # then); detached, or a Wine call whose output is captured waits on its pipe.
  mkdir -p "$WINEPREFIX"
  "$wine_server" -p </dev/null >/dev/null 2>&1
  "$wine" wineboot --init >/dev/null 2>&1
}

stop_wine_prefix() {
  if [[ -n "${WINEPREFIX:-}" && -n "${wine_server:-}" ]]; then
    "$wine_server" -k 2>/dev/null || true
    "$wine_server" -w 2>/dev/null || true
  fi
}

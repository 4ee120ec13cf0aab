# SPDX-License-Identifier: MIT
# Sourced by the test scripts: waiting for an event by polling for it.

# Microseconds since the epoch, whatever the locale's decimal point.
now_us() { echo "${EPOCHREALTIME//[^0-9]/}"; }

# Polls until COMMAND succeeds, every 50 ms, for at most poll_seconds (60
# unless the script sets otherwise). The limit is one of time, not of tries:
# on a loaded machine each try takes longer, and a program's start longer
# still.
poll() {  # poll COMMAND...
  local deadline=$(($(now_us) + ${poll_seconds:-60} * 1000000))
  until "$@"; do
    (($(now_us) < deadline)) || return 1
    sleep 0.05
  done
}

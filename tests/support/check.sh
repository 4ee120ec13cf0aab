# SPDX-License-Identifier: MIT
# Sourced by the test scripts: check DESCRIPTION COMMAND... runs the command,
# prints ok or FAILED, and counts; finish_checks prints the count and fails
# if any check failed.

check_passes=0
check_failures=0

check() {
  local what=$1
  shift
  if "$@"; then
    check_passes=$((check_passes + 1))
    echo "ok: $what"
  else
    check_failures=$((check_failures + 1))
    echo "FAILED: $what"
  fi
}

finish_checks() {
  echo "$check_passes passed, $check_failures failed"
  ((check_failures == 0))
}

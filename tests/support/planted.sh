# SPDX-License-Identifier: MIT
# Sourced by the tests that plant faults in copies: $scratch, a folder
# removed at exit; fail MESSAGE reports and counts; planted_end passes with
# SUMMARY or fails if any did.

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

planted_end() {  # planted_end SUMMARY
  if ((failures > 0)); then
    exit 1
  fi
  echo "$1"
}

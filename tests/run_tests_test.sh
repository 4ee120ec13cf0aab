#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/run-tests under CI fails on a planted skipped test and names it,
# whichever way the test was skipped; outside CI a skip passes; a failure
# fails either way.
#   run_tests_test.sh SOURCE-ROOT
set -euo pipefail
run_tests=$1/scripts/run-tests
source "$(dirname "$0")/support/planted.sh"

# project NAME TESTS: a ctest folder holding TESTS (CTestTestfile.cmake lines).
project() {
  mkdir -p "$scratch/$1"
  printf '%s\n' "$2" >"$scratch/$1/CTestTestfile.cmake"
}
passes='add_test(passes /bin/sh -c "exit 0")'
# As tests/CMakeLists.txt sets them up: a script's exit status, GoogleTest's
# and Qt Test's lines.
skipped_script='add_test(planted_script /bin/sh -c "exit 77")
set_tests_properties(planted_script PROPERTIES SKIP_RETURN_CODE 77)'
skipped_gtest='add_test(Planted.GTest /bin/sh -c "echo \"[  SKIPPED ] Planted.GTest\"")
set_tests_properties(Planted.GTest PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")'
skipped_qt='add_test(planted_qt /bin/sh -c "echo \"SKIP   : T::f() no\"; echo \"Totals: 1 passed, 0 failed, 1 skipped\"")
set_tests_properties(planted_qt PROPERTIES PASS_REGULAR_EXPRESSION "Totals: [0-9]+ passed, 0 failed"
  SKIP_REGULAR_EXPRESSION "SKIP   : ")'
failing='add_test(planted_failure /bin/sh -c "exit 1")'

project clean "$passes"
project skips "$passes
$skipped_script
$skipped_gtest
$skipped_qt"
project fails "$passes
$failing"

# expect NAME CI PROJECT STATUS [TEXT...]: run-tests with CI=CI over PROJECT
# ends with STATUS (0 or not) and says each TEXT on its standard error.
expect() {
  local name=$1 ci=$2 folder=$scratch/$3 want=$4
  shift 4
  local status=0
  CI=$ci "$run_tests" --test-dir "$folder" >"$scratch/out" 2>"$scratch/err" || status=$?
  if [[ $want == 0 && $status != 0 ]]; then
    fail "$name: failed with $status: $(cat "$scratch/err")"
  elif [[ $want != 0 && $status == 0 ]]; then
    fail "$name: passed"
  fi
  for text in "$@"; do
    grep -qF -- "$text" "$scratch/err" || fail "$name: does not say '$text': $(cat "$scratch/err")"
  done
}

expect "under CI, all run" true clean 0
expect "under CI, skipped tests" true skips 1 "these did not:" "  planted_script (Skipped)" \
  "  Planted.GTest (Skipped)" "  planted_qt (Skipped)"
if grep -q passes "$scratch/err"; then
  fail "under CI, skipped tests: the test that ran is named too: $(cat "$scratch/err")"
fi
expect "CI=1 is CI too" 1 skips 1 "planted_script (Skipped)"
expect "outside CI a skip passes" "" skips 0
expect "CI=false is not CI" false skips 0
expect "a failure fails under CI" true fails 1
expect "a failure fails outside CI" "" fails 1

planted_end "run-tests: under CI every planted skip fails, named; outside CI it passes"

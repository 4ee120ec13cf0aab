#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The frozen worlds: each line of the corpus is the SHA-256 of what
# gridora-matrix writes to standard output for the arguments after it. A
# seed's world under the rule world-1 never changes, so every line holds for
# every build, on Linux and under Wine; a change to a single cell fails it.
#   world_corpus_test.sh CORPUS [RUNNER...] GRIDORA-MATRIX
#   world_corpus_test.sh --record CORPUS GRIDORA-MATRIX   (prints the lines anew)
set -euo pipefail
record=false
if [[ $1 == --record ]]; then
  record=true
  shift
fi
corpus=$1
shift
program=("$@")
failed=0
checked=0
while read -r expected arguments; do
  [[ -z $expected || $expected == \#* ]] && continue
  read -ra words <<<"$arguments"
  actual=$(set -o pipefail; "${program[@]}" -o - "${words[@]}" | sha256sum | cut -d ' ' -f 1) ||
    actual="(gridora-matrix failed)"
  if $record; then
    printf '%s %s\n' "$actual" "$arguments"
    continue
  fi
  checked=$((checked + 1))
  if [[ $actual != "$expected" ]]; then
    echo "FAIL: gridora-matrix $arguments: $actual, the corpus holds $expected" >&2
    failed=$((failed + 1))
  fi
done <"$corpus"
if ! $record; then
  echo "$((checked - failed)) passed, $failed failed"
  ((failed == 0 && checked > 0))
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The clang-tidy step of make lint (scripts/tidy, with the repo's
# .clang-tidy) checks the headers of every layer and of the tests' support:
# a finding planted in a header there fails it, naming the header; the same
# headers without it pass.
#   tidy_headers_test.sh SOURCE-ROOT
set -euo pipefail
root=$1
if ! command -v clang-tidy >/dev/null 2>&1; then
  echo "skipped: clang-tidy is not installed (scripts/install-deps lint)"
  exit 77
fi
source "$(dirname "$0")/support/planted.sh"

folders=(src/core src/io src/io/posix src/matrix src/formats src/formats/png src/formats/tiled
  src/app src/cli src/ui src/win32 tests/support)

# tree NAME BODY: a copy of the layers with planted.h in each folder holding
# BODY, one unit including them all, and its compile command.
tree() {
  local copy=$scratch/$1 body=$2 folder
  mkdir -p "$copy"
  cp "$root/.clang-tidy" "$copy/"
  : >"$copy/planted.cpp"
  for folder in "${folders[@]}"; do
    mkdir -p "$copy/$folder"
    local name=${folder//\//_}
    printf '#pragma once\n\nnamespace %s {\n%s\n}\n' "$name" "$body" >"$copy/$folder/planted.h"
    echo "#include \"$folder/planted.h\"" >>"$copy/planted.cpp"
  done
  printf '[{"directory": "%s", "file": "%s", "command": "c++ -std=c++20 -I%s -c %s"}]\n' \
    "$copy" "$copy/planted.cpp" "$copy" "$copy/planted.cpp" >"$copy/compile_commands.json"
}

tree clean 'inline int* planted() { return nullptr; }'
if ! printf '%s\0' "$scratch/clean/planted.cpp" |
  "$root/scripts/tidy" "$scratch/clean" >"$scratch/out" 2>&1; then
  fail "clean headers: $(cat "$scratch/out")"
fi

tree finding 'inline int* planted() { return 0; }'
if printf '%s\0' "$scratch/finding/planted.cpp" |
  "$root/scripts/tidy" "$scratch/finding" >"$scratch/out" 2>&1; then
  fail "a finding in every header: passed"
fi
missed=0
for folder in "${folders[@]}"; do
  if ! grep -F -- "$scratch/finding/$folder/planted.h:4:" "$scratch/out" |
    grep -q 'modernize-use-nullptr'; then
    fail "$folder/planted.h: its finding is not reported"
    missed=1
  fi
done
if ((missed)); then
  echo "the report:" >&2
  cat "$scratch/out" >&2
fi

planted_end "tidy: a finding in a header of each layer fails, naming it; clean headers pass"

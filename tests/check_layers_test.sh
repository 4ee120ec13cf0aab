#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/check-layers passes on the tree and fails, naming the file and the
# include, on a copy with an include planted against the layers.
#   check_layers_test.sh SOURCE-ROOT
set -euo pipefail
root=$1
check=$root/scripts/check-layers
source "$(dirname "$0")/support/planted.sh"

if ! "$check" "$root/src" >"$scratch/out" 2>&1; then
  fail "the tree itself: $(cat "$scratch/out")"
fi

# plant NAME FILE LINE EXPECTED: a copy of src/ and include/ with LINE added
# to FILE (under src/, or include/... and python/... for the public headers
# and the module) must fail with
# EXPECTED in the report.
plant() {
  local name=$1 file=$2 line=$3 expected=$4
  local copy=$scratch/$name
  mkdir -p "$copy"
  cp -r "$root/src" "$root/include" "$root/python" "$copy/"
  [[ $file == include/* || $file == python/* ]] || file=src/$file
  mkdir -p "$(dirname "$copy/$file")"
  printf "%s\n" "$line" >>"$copy/$file"
  if "$check" "$copy/src" >"$scratch/out" 2>&1; then
    fail "$name: passed"
  elif ! grep -qF -- "$expected" "$scratch/out"; then
    fail "$name: the report does not say '$expected': $(cat "$scratch/out")"
  fi
}

plant "core includes the window" core/tile_draw.cpp '#include "ui/main_window.h"' \
  'core/tile_draw.cpp:'
plant "core includes the window (the include named)" core/tile_draw.cpp \
  '#include "ui/main_window.h"' '#include "ui/main_window.h": core/ uses no other folder, not ui/'
plant "a format includes the command line" formats/csv_format.cpp '#include "cli/options.h"' \
  'formats/csv_format.cpp:'
plant "a format includes the command line (the include named)" formats/csv_format.cpp \
  '#include "cli/options.h"' '#include "cli/options.h": formats/ uses core, io, not cli/'
plant "the window's rules include the command line" app/generation.cpp '#include "cli/options.h"' \
  'app/ uses core, gridora, not cli/'
# The windows and their rules make their file through the public API alone.
for header in formats/text_format.h io/output.h; do
  plant "the window's rules go round the public API to ${header%%/*}/" app/generation.cpp \
    "#include \"$header\"" "#include \"$header\": app/ uses core, gridora, not ${header%%/*}/"
done
for window in ui win32; do
  for header in core/tile_draw.h formats/text_format.h io/output.h; do
    plant "the $window window includes ${header%%/*}/" "$window/main_window.cpp" \
      "#include \"$header\"" "$window/ uses app, gridora, not ${header%%/*}/"
  done
done
plant "the command line includes the window" cli/cli.cpp '#include "ui/application.h"' \
  'cli/ uses core, gridora, not ui/'
plant "the command line goes round the public API to a format" cli/cli.cpp \
  '#include "formats/map_formats.h"' 'cli/cli.cpp:'
plant "the command line goes round the public API to the file layer" cli/options.cpp \
  '#include "io/map_output.h"' 'cli/ uses core, gridora, not io/'
plant "the public API shows what it hides" include/gridora/generator.h \
  '#include "core/tile_draw.h"' \
  'include/gridora/generator.h:'
plant "the public API shows what it hides (the include named)" include/gridora/write.h \
  '#include "formats/map_format.h"' \
  '#include "formats/map_format.h": the public API includes only gridora/'
plant "the public API takes a platform's header" include/gridora/gridora.h '#include <windows.h>' \
  'the Windows API is not for the public API'
plant "Qt in the window's rules" app/error_message.cpp '#include <QString>' \
  'Qt is not for app/'
plant "the Windows API in the core" core/failures.cpp '#include <windows.h>' \
  'the Windows API is not for core/'
plant "the Python module goes round the public API" python/gridora_module.cpp \
  '#include "core/tile_draw.h"' \
  'python/gridora_module.cpp:'
plant "the Python module goes round the public API (the include named)" \
  python/gridora_module.cpp '#include "lib/description.h"' \
  '#include "lib/description.h": the Python module includes only gridora/'
plant "a folder outside the layers" generator/x.h '#include "core/failures.h"' \
  "the folder 'generator' has no place in the layers"

planted_end "check-layers: the tree passes and every planted include fails"

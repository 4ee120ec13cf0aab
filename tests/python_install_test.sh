#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pip install . from a copy of the source tree, without the network (no
# build isolation, no index), into a fresh virtual environment of the
# system's python3; the installed module makes gridora-matrix's map.
#   python_install_test.sh SOURCE-ROOT PYTHON GRIDORA-MATRIX
set -euo pipefail
root=$1
python=$2
matrix=$3
source "$(dirname "$0")/support/planted.sh" # fail, planted_end, $scratch

mkdir "$scratch/source"
tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$scratch/source" -xf -
"$python" -m venv --system-site-packages "$scratch/venv"
if ! "$scratch/venv/bin/python" -m pip install --no-build-isolation --no-index \
  "$scratch/source" >"$scratch/pip.log" 2>&1; then
  fail "pip install failed: $(tail -n30 "$scratch/pip.log")"
  planted_end ""
fi
cd "$scratch"
made=$("$scratch/venv/bin/python" -c '
import gridora, sys
cells = gridora.generate(6, 7, 5, seed=2024, regions=4, smooth=1)
sys.stdout.write("".join(",".join(map(str, row)) + "\r\n" for row in cells.tolist()))
print(gridora.__file__, file=sys.stderr)' 2>"$scratch/where")
[[ $(cat "$scratch/where") == "$scratch/venv/"* ]] ||
  fail "the module came from $(cat "$scratch/where"), not the environment"
[[ $made == "$("$matrix" -s 2024 --regions 4 --smooth 1 -f csv -o - 6 7 5)" ]] ||
  fail "the installed module's map differs: $made"
planted_end "python_install_test: pip install . without the network, and the same map"

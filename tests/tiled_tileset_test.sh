#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Tiled extension's tileset is kept in the source tree, so that no build
# (a cross build least of all) has to run gridora-matrix to make it; it must
# stay the very picture that gridora-matrix gives a Tiled map of ten kinds.
#   tiled_tileset_test.sh COMMITTED-TILESET GRIDORA-MATRIX
# After a deliberate change to the tiles, copy the new picture over the
# committed one (the message says from where).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/check.sh"
committed=$(realpath "$1")
gridora_matrix=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gridora_matrix" --no-progress -f tmx -o "$work/gridora.tmx" 1 1 10
check "the committed tileset is gridora-matrix's ten-kind tileset, byte for byte" \
  cmp "$committed" "$work/gridora-tiles.png"
if ((check_failures > 0)); then
  cp "$work/gridora-tiles.png" "${TMPDIR:-/tmp}/gridora-tiles.png"
  echo "gridora-matrix now makes ${TMPDIR:-/tmp}/gridora-tiles.png; if the change is meant, copy it over $committed"
fi
finish_checks

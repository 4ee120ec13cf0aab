#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Levels side by side in one run, in interleaved rounds: a connected
# 1000 x 1000 cave against rot.js's Cellular with connect(), a 1000 x 1000
# dungeon against rot.js's Digger, and a connected 10 000 x 10 000 cave
# against the same cave unconnected. rot.js is installed from npm into the
# build tree. rot.js's connected cave takes many minutes, so it runs once,
# before the rounds; every other pair runs in each round. Prints each round
# and the medians' ratios.
#   bench/levels.sh BUILD-DIR [ROUNDS]
set -euo pipefail
build_dir=$(cd "$1" && pwd)
rounds=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
binary="$build_dir/src/cli/gridora-matrix"
rot="$build_dir/bench/rot"
mkdir -p "$rot"
if [[ ! -f $rot/node_modules/rot-js/package.json ]]; then
  (cd "$rot" && npm install --no-audit --no-fund --silent rot-js@2)
fi
cp "$here/rot_levels.js" "$rot/"

# seconds COMMAND...: the wall time of one run.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  bc -l <<<"$end - $start"
}
median() {
  sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

cave=(-s 7 --weights 50,50 --smooth 5 --border 0 --connect -f csv -o /dev/null)
declare -A times
rot_cave=$(cd "$rot" && node rot_levels.js cave 1000 | cut -d' ' -f1)
times[rot_cave]=$rot_cave
for ((round = 1; round <= rounds; ++round)); do
  ours_cave=$(seconds "$binary" "${cave[@]}" 1000 1000 2)
  rot_digger=$(cd "$rot" && node rot_levels.js digger 1000 | cut -d' ' -f1)
  ours_dungeon=$(seconds "$binary" -s 7 --rooms 4,12 -f csv -o /dev/null 1000 1000 3)
  plain_big=$(seconds "$binary" -s 7 --weights 50,50 --smooth 5 --border 0 -f csv -o /dev/null 10000 10000 2)
  connected_big=$(seconds "$binary" "${cave[@]}" 10000 10000 2)
  printf 'round %d: our cave %.4f s; rot.js Digger %.3f s, our dungeon %.4f s; 10^8 cave %.3f s, connected %.3f s\n' \
    "$round" "$ours_cave" "$rot_digger" "$ours_dungeon" "$plain_big" "$connected_big"
  for name in ours_cave rot_digger ours_dungeon plain_big connected_big; do
    times[$name]+="${!name}"$'\n'
  done
done
m() { printf '%s' "${times[$1]}" | median; }
printf 'rot.js cave (once) %.1f s; medians of %d rounds:\n' "$rot_cave" "$rounds"
printf '  connected 1000 x 1000 cave: %.1f x faster than rot.js Cellular + connect() (target >= 100 x)\n' \
  "$(bc -l <<<"$(m rot_cave) / $(m ours_cave)")"
printf '  1000 x 1000 dungeon: %.1f x faster than rot.js Digger (target >= 10 x)\n' \
  "$(bc -l <<<"$(m rot_digger) / $(m ours_dungeon)")"
printf '  connected 10000 x 10000 cave: %.2f x the unconnected one (target <= 4 x)\n' \
  "$(bc -l <<<"$(m connected_big) / $(m plain_big)")"

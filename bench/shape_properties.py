#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The regions' properties over many seeds: on 2000 x 2000 with --weights
50,30,20, each kind's share and the run of one kind that a cell lies in along
its row (sum L^2 / sum L over the rows' runs), for S = 8, 32 and 128.

    shape_properties.py GRIDORA-MATRIX [SEEDS]    (seeds 1 to SEEDS, default 20)
"""
import subprocess
import sys

matrix = sys.argv[1]
seeds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
weights = [50, 30, 20]
for size in (8, 32, 128):
    worst, runs, within = 0.0, [], 0
    for seed in range(1, seeds + 1):
        text = subprocess.run([matrix, "-s", str(seed), "--weights", "50,30,20", "--regions",
                               str(size), "-o", "-", "2000", "2000", "3"],
                              check=True, capture_output=True).stdout.decode()
        counts, lengths, squares = [0, 0, 0], 0, 0
        for row in text.split("\r\n")[:-1]:
            for kind in range(3):
                counts[kind] += row.count(str(kind))
            start = 0
            for i in range(1, len(row) + 1):
                if i == len(row) or row[i] != row[start]:
                    lengths += i - start
                    squares += (i - start) ** 2
                    start = i
        shares = [100 * c / sum(counts) for c in counts]
        off = max(abs(s - w) for s, w in zip(shares, weights))
        worst = max(worst, off)
        within += off <= 2
        runs.append(squares / lengths)
        print(f"S={size} seed {seed}: shares " + ", ".join(f"{s:.2f}" for s in shares) +
              f", {off:.2f} points off at most, run {squares / lengths:.1f}", flush=True)
    print(f"S={size}: {within} of {seeds} seeds within 2 points, worst {worst:.2f}; "
          f"runs {min(runs):.1f} to {max(runs):.1f} (S/2 = {size / 2:g}, 4S = {4 * size})",
          flush=True)

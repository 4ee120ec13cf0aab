#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Debian's own Python, which python3-numpy is for.
"""The smoothing the numpy way, the peer that gridora-matrix --smooth is
measured against: a draw, then for each pass and kind a 3 x 3 count by
separable box sums over a padded int8 array, and the rule with its ties; for
two kinds, the count of ones against the count of cells in the block.

    smooth_numpy.py time ROWS COLUMNS KINDS PASSES   prints the seconds taken
    smooth_numpy.py check GRIDORA-MATRIX             the same maps as gridora-matrix
"""
import subprocess
import sys
import time

import numpy as np


def box_sum(cells):
    padded = np.pad(cells, 1)
    rows = padded[:-2] + padded[1:-1] + padded[2:]
    return rows[:, :-2] + rows[:, 1:-1] + rows[:, 2:]


def smooth(cells, kinds, passes):
    block = box_sum(np.ones_like(cells))
    for _ in range(passes):
        if kinds == 2:
            ones = box_sum(cells)
            twice = 2 * ones
            cells = np.where(twice > block, np.int8(1), np.where(twice < block, np.int8(0), cells))
            continue
        best = np.zeros_like(cells)
        best_kind = np.zeros_like(cells)
        own = np.zeros_like(cells)
        for kind in range(kinds):
            mine = cells == kind
            count = box_sum(mine.astype(np.int8))
            higher = count > best
            best = np.where(higher, count, best)
            best_kind = np.where(higher, np.int8(kind), best_kind)
            own = np.where(mine, count, own)
        cells = np.where(own == best, cells, best_kind)
    return cells


def read_csv(text):
    return np.array([[int(c) for c in line.split(",")] for line in text.split("\r\n") if line],
                    dtype=np.int8)


def main():
    if sys.argv[1] == "time":
        rows, columns, kinds, passes = (int(a) for a in sys.argv[2:6])
        start = time.perf_counter()
        cells = np.random.default_rng(1).integers(0, kinds, (rows, columns), dtype=np.int8)
        smooth(cells, kinds, passes)
        print(f"{time.perf_counter() - start:.3f}")
        return
    matrix = sys.argv[2]
    for kinds in (2, 3, 5):
        for shape in ((40, 57), (1, 30), (30, 1)):
            run = lambda *options: subprocess.run(
                [matrix, "-s", "3", "-f", "csv", "-o", "-", *options, str(shape[0]),
                 str(shape[1]), str(kinds)], check=True, capture_output=True, text=False
            ).stdout.decode()
            ours = read_csv(run("--smooth", "3"))
            theirs = smooth(read_csv(run()), kinds, 3)
            if not np.array_equal(ours, theirs):
                sys.exit(f"smooth_numpy: {kinds} kinds, {shape}: numpy and gridora-matrix differ")
    print("smooth_numpy: numpy's smoothing gives gridora-matrix's maps")


main()

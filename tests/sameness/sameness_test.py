# SPDX-License-Identifier: MIT
"""One map, four ways: gridora-matrix's csv, the C++ interface (a whole
map filled), the C interface (a row at a time) and Python's numpy array, for
a table of maps with shape and without.

    sameness_test.py GRIDORA-MATRIX MAP-DUMP-CPP MAP-DUMP-C PYTHON-MODULE-DIR
"""
import subprocess
import sys

matrix, dump_cpp, dump_c, module_dir = sys.argv[1:5]
sys.path.insert(0, module_dir)
import gridora  # noqa: E402  (from the build tree)

# width, length, tiles, seed, skip, weights, regions, smooth
MAPS = [
    (3, 4, 10, 0, 0, None, 1, 0),            # the window's first click
    (3, 4, 10, 0, 12, None, 1, 0),           # its second
    (50, 120, 2, 7, 0, [45, 55], 1, 5),      # caves
    (64, 80, 3, 3, 0, [60, 25, 15], 32, 0),  # islands
    (33, 47, 12, 5, 1000, None, 8, 2),       # a patchwork after a skip
    (5, 9000, 256, 2024, 0, None, 1, 0),     # rows longer than a run
    (9, 11, -300, 4, 0, None, 1, 0),         # a negative bound
    (7, 8, 70000, 6, 0, None, 4, 1),         # wide kinds, shaped
    (0, 5, 3, 0, 0, None, 1, 0),             # no rows
]


def command(width, length, tiles, seed, skip, weights, regions, smooth):
    options = ["-s", str(seed), "--skip", str(skip), "--regions", str(regions), "--smooth", str(smooth)]
    if weights:
        options += ["--weights", ",".join(map(str, weights))]
    return subprocess.run([matrix, *options, "-f", "csv", "-o", "-", "--", str(width), str(length),
                           str(tiles)], check=True, capture_output=True).stdout.decode()


def dumped(program, width, length, tiles, seed, skip, weights, regions, smooth):
    arguments = [width, length, tiles, seed, skip, regions, smooth, *(weights or [])]
    return subprocess.run([program, *map(str, arguments)], check=True,
                          capture_output=True).stdout.decode()


def python(width, length, tiles, seed, skip, weights, regions, smooth):
    cells = gridora.generate(width, length, tiles, seed=seed, skip=skip, weights=weights,
                             regions=regions, smooth=smooth)
    return "".join(",".join(map(str, row)) + "\r\n" for row in cells.tolist())


failures = 0
for case in MAPS:
    expected = command(*case)
    for name, made in (("C++", dumped(dump_cpp, *case)), ("C", dumped(dump_c, *case)),
                       ("Python", python(*case))):
        if made != expected:
            failures += 1
            print(f"FAIL: {case}: {name} differs from gridora-matrix", file=sys.stderr)
if failures:
    sys.exit(1)
print(f"sameness_test: {len(MAPS)} maps, the same from gridora-matrix, C++, C and Python")

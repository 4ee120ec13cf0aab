#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The library's fills of 10^8 cells side by side in one run: the C
interface (a whole map into one buffer, and a row at a time) and Python's
gridora.generate() against gridora-matrix writing the same map to /dev/null,
and against numpy making the same job its own way (Generator.integers for
uniform kinds, Generator.choice with p for weights). Rounds are interleaved;
each figure is the median of the rounds' wall times (gridora-matrix's whole
run; the C fills as the program times them, its buffer touched beforehand;
Python's calls in this process), and the ratio is against the line named.
Then 16 x 16 chunks of the world at random far coordinates, one
gridora.generate(world=True, at=...) call a chunk, as a game makes them,
beside numpy making a 16 x 16 array of its own, medians of the rounds'
time a chunk (chunks: only these).

    library_bench.py GRIDORA-MATRIX LIBRARY-FILL PYTHON-MODULE-DIR [ROUNDS] [chunks]
"""
import random
import statistics
import subprocess
import sys
import time

matrix, fill, module_dir = sys.argv[1:4]
rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
chunks_only = sys.argv[5:6] == ["chunks"]
sys.path.insert(0, module_dir)
import gridora  # noqa: E402
import numpy  # noqa: E402

WIDTH, LENGTH = 10000, 10000
TILES = 10
WEIGHTS = [60, 25, 15]


def process(*argv):
    def run():
        subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    return run


def reported(*argv):
    """A program that prints the seconds of its own work."""
    def run():
        return float(subprocess.run(argv, check=True, capture_output=True).stdout)
    return run


def numpy_uniform():
    numpy.random.default_rng(0).integers(0, TILES, size=(WIDTH, LENGTH), dtype=numpy.uint8)


def numpy_weighted():
    p = numpy.array(WEIGHTS) / sum(WEIGHTS)
    numpy.random.default_rng(0).choice(len(WEIGHTS), size=(WIDTH, LENGTH), p=p)


size = [str(WIDTH), str(LENGTH)]
CASES = [
    ("gridora-matrix T=10 -o /dev/null", process(matrix, "-o", "/dev/null", *size, str(TILES))),
    ("C whole map, uint8", reported(fill, *size, str(TILES), "whole")),
    ("C a row at a time, uint8", reported(fill, *size, str(TILES), "rows")),
    ("Python generate()", lambda: gridora.generate(WIDTH, LENGTH, TILES)),
    ("numpy Generator.integers", numpy_uniform),
    ("gridora-matrix --weights 60,25,15", process(matrix, "--weights", "60,25,15", "-o", "/dev/null",
                                                  *size, "3")),
    ("Python generate(weights=)", lambda: gridora.generate(WIDTH, LENGTH, 3, weights=WEIGHTS)),
    ("numpy Generator.choice(p=)", numpy_weighted),
]
# Each case's ratio is against this one.
AGAINST = {
    "C whole map, uint8": "gridora-matrix T=10 -o /dev/null",
    "C a row at a time, uint8": "gridora-matrix T=10 -o /dev/null",
    "Python generate()": "gridora-matrix T=10 -o /dev/null",
    "numpy Generator.integers": "Python generate()",
    "Python generate(weights=)": "gridora-matrix --weights 60,25,15",
    "numpy Generator.choice(p=)": "Python generate(weights=)",
}

times = {name: [] for name, _ in CASES}
for _ in range(0 if chunks_only else rounds):
    for name, work in CASES:
        start = time.perf_counter()
        own = work()
        elapsed = time.perf_counter() - start
        times[name].append(own if isinstance(own, float) else elapsed)

if not chunks_only:
    print(f"{WIDTH} x {LENGTH} cells, median of {rounds} interleaved rounds (wall seconds)")
    print(f"{'case':<36} {'median s':>9}  ratio")
    for name, _ in CASES:
        median = statistics.median(times[name])
        against = AGAINST.get(name)
        ratio = f"{median / statistics.median(times[against]):6.2f} x {against}" if against else ""
        print(f"{name:<36} {median:9.3f}  {ratio}")
    print()


def chunks(count, **options):
    def run(places):
        for x, y in places[:count]:
            gridora.generate(16, 16, TILES, seed=1, world=True, at=(x, y), **options)
        return count
    return run


def numpy_chunks(count):
    def run(places):
        for _ in places[:count]:
            numpy.random.default_rng(1).integers(0, TILES, size=(16, 16), dtype=numpy.uint8)
        return count
    return run


CHUNKS = [
    ("Python plain", chunks(20000)),
    ("Python --regions 64 --smooth 2", chunks(5000, regions=64, smooth=2)),
    ("Python --terrain", chunks(5000, terrain=True)),
    ("numpy default_rng().integers, 16 x 16", numpy_chunks(20000)),
]
per_chunk = {name: [] for name, _ in CHUNKS}
for round in range(rounds):
    draw = random.Random(7 + round)
    places = [(draw.randrange(-2**63, 2**63 - 16), draw.randrange(-2**63, 2**63 - 16))
              for _ in range(20000)]
    for name, work in CHUNKS:
        start = time.perf_counter()
        count = work(places)
        per_chunk[name].append((time.perf_counter() - start) / count)
print(f"16 x 16 chunks at random far coordinates, one call each, median of {rounds} rounds")
print(f"{'case':<40} {'us a chunk':>10}")
for name, _ in CHUNKS:
    print(f"{name:<40} {statistics.median(per_chunk[name]) * 1e6:10.2f}")

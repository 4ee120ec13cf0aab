#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The two tables of make bench, in markdown, from the benchmarks' outputs.

    tables.py RESULTS

RESULTS is the folder where bench/run keeps each benchmark's output
(matrix.out, formats.out, picture.out, pieces.out, shapes.out, memory.out,
skip.out, library.out). Prints the targets with their medians, and the speed pieces with
what each saves (pieces.py). A missing output leaves its rows out.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pieces  # noqa: E402

# The commands as bench/run runs them, from the project's folder.
MATRIX = "build/default/bench/matrix_bench"
FORMATS = "build/default/bench/formats_bench"
PICTURE = "build/default/bench/picture_bench 5 png"
PIECES = "bench/pieces.py build/default"
SHAPES = "bench/shapes.sh build/default/src/cli/gridora-matrix"
MEMORY = "bench/memory.sh build/default/src/cli/gridora-matrix"
SKIP = "bench/skip.sh build/default/src/cli/gridora-matrix"
LIBRARY = ("bench/library_bench.py build/default/src/cli/gridora-matrix "
           "build/default/bench/library_fill build/default/python/module")


def lines_of(results, name):
    path = os.path.join(results, name)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as text:
        return text.read().splitlines()


def matrix_rows(lines):
    """The window's matrix.txt against its floor: (case, ratio)."""
    found = {}
    for line in lines:
        words = line.split()
        if len(words) == 6 and words[1] == "gridora" and "/T=" in words[0]:
            found[words[0]] = float(words[5])
    for case in ("10000x10000/T=10", "10000x10000/T=1000"):
        if case in found:
            bound = case.split("=")[1]
            yield (f"the window's text T={bound} ≤ 1.2 × its floor", found[case], 1.2, MATRIX)


def formats_rows(lines):
    """Every format against its floor: formats_bench's table."""
    limits = {"text": 1.2, "csv": 2.0, "tmx": 2.0, "tmj": 2.0}
    for line in lines:
        match = re.match(r"(\w+) T=(\d+)\s+\d+\s+[\d.]+\s+[\d.]+\s+([\d.]+)\s", line)
        if match and match.group(1) in limits:
            fmt, bound, ratio = match.group(1), match.group(2), float(match.group(3))
            what = "gridora-matrix's text" if fmt == "text" else fmt
            limit = limits[fmt]
            yield (f"{what} T={bound} ≤ {limit:g} × its floor", ratio, limit, FORMATS)


def picture_rows(lines):
    limits = {"10": 3.0, "1000": 4.0}
    for line in lines:
        match = re.match(r"png against csv, T=(\d+)\s+([\d.]+) x", line)
        if match and match.group(1) in limits:
            bound, ratio = match.group(1), float(match.group(2))
            limit = limits[bound]
            yield (f"png T={bound} ≤ {limit:g} × csv", ratio, limit, PICTURE)


def memory_rows(lines):
    """The largest peak under each limit."""
    peaks = {}
    for line in lines:
        match = re.search(r"peak(?: resident memory)?\s+(\d+) KiB.*\(limit (\d+) KiB\)", line)
        if match:
            limit = int(match.group(2))
            peaks[limit] = max(peaks.get(limit, 0), int(match.group(1)))
    names = {8192: "peak memory, 10 000 × 10 000 in every format",
             65536: "peak memory, every extreme shape",
             32768: "peak memory, --smooth 4 and --regions 64"}
    for limit, peak in sorted(peaks.items()):
        what = names.get(limit, "peak memory")
        yield (f"{what} ≤ {limit} KiB", peak, limit, MEMORY, "KiB")


def skip_rows(lines):
    slowest, limit = None, None
    for line in lines:
        match = re.search(r"median\s+([\d.]+) ms.*\(limit (\d+) ms\)", line)
        if match:
            ms = float(match.group(1))
            slowest = ms if slowest is None else max(slowest, ms)
            limit = int(match.group(2))
    if slowest is not None:
        yield (f"--skip N, every N up to 2^63 − 1, ≤ {limit} ms", slowest, limit, SKIP, "ms")


def shapes_rows(lines):
    for line in lines:
        match = re.match(r"(csv --smooth 4 T=\d+, against numpy|csv --regions 64, against the "
                         r"plain map)\s+[\d.]+\s+[\d.]+\s+([\d.]+)$", line)
        if match:
            what, ratio = match.group(1), float(match.group(2))
            limit = 1 / 3 if "numpy" in what else 8.0
            shown = "1/3" if "numpy" in what else "8"
            yield (f"{what} ≤ {shown} ×", ratio, limit, SHAPES)


def library_rows(lines):
    """The library's fills within 1.2 × gridora-matrix, and faster than numpy."""
    for line in lines:
        match = re.match(r"(.+?)\s+([\d.]+)\s+([\d.]+) x (.+)$", line)
        if not match:
            continue
        what, ratio, against = match.group(1).strip(), float(match.group(3)), match.group(4)
        if what.startswith("numpy"):
            yield (f"{against} ≤ 1 × {what}", 1 / ratio, 1.0, LIBRARY)
        else:
            yield (f"the library, {what} ≤ 1.2 × {against}", ratio, 1.2, LIBRARY)


def targets(results):
    rows = []
    rows += matrix_rows(lines_of(results, "matrix.out"))
    rows += formats_rows(lines_of(results, "formats.out"))
    rows += picture_rows(lines_of(results, "picture.out"))
    rows += shapes_rows(lines_of(results, "shapes.out"))
    rows += memory_rows(lines_of(results, "memory.out"))
    rows += skip_rows(lines_of(results, "skip.out"))
    rows += library_rows(lines_of(results, "library.out"))
    out = ["| target | median | holds | command |", "|---|---|---|---|"]
    for row in rows:
        what, value, limit, command = row[:4]
        unit = row[4] if len(row) > 4 else "×"
        shown = f"{value:.0f} {unit}" if unit == "KiB" else f"{value:.2f} {unit}"
        out.append(f"| {what} | {shown} | {'yes' if value <= limit else 'no'} | `{command}` |")
    return "\n".join(out)


def main():
    results = sys.argv[1]
    print("Targets, each the median of interleaved rounds in one run:")
    print()
    print(targets(results))
    medians = pieces.read_medians(lines_of(results, "pieces.out"))
    if medians:
        print()
        print("The speed pieces at 10^8 cells: what each saves against the plain way, in")
        print("seconds and as a per cent of the time without it (`" + PIECES + "`):")
        print()
        print(pieces.table(medians))


if __name__ == "__main__":
    main()

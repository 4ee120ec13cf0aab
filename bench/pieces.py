#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What each speed piece saves, at 10^8 cells, against the plain way.

    pieces.py BUILD_DIR [ROUNDS]

Runs pieces_bench (gridora as it is, and in-process its plain ways) and each
of its builds with one piece switched off, ROUNDS times (5 by default) in
turns, the order turned by one each round, so that a slow spell of the
shared machine falls on all alike. Prints every run as it comes, then the
medians ("median NAME FORMAT T=TILES WAY SECONDS") and a markdown table of
the pieces: the seconds each saves, and that as a per cent of the time
without it. Run it in a scratch folder: the maps go into the current one.
"""

import os
import statistics
import subprocess
import sys

FORMATS = ["text", "csv", "tmx", "tmj", "png"]
BOUNDS = [10, 1000]
ALL = [(f, t) for f in FORMATS for t in BOUNDS]
NARROW = [(f, 10) for f in ("csv", "tmx", "tmj")]
BYTES = [(f, 10) for f in FORMATS]
# Where a piece is on every format's way, one of each kind stands for them
# (tmx and tmj go the way csv goes; the text at T=1000 the way it goes at
# T=10, in three times as long).
EACH_KIND = [("text", 10)] + [(f, t) for f in ("csv", "png") for t in BOUNDS]
PICTURE = [("png", t) for t in BOUNDS]
GRIDORA = ("pieces_bench", "gridora")

# A piece: what it is, the run without it (program, way), the run with it,
# and the maps it is weighed on, those whose way it is on. A program that is
# not built (a kernel file without clones) leaves its piece out.
PIECES = [
    ("narrow cells", ("pieces_bench_no_narrow_cells", "gridora"), GRIDORA, NARROW),
    ("the byte draw in AVX2 (tile_draw)", ("pieces_bench_tile_draw_no_avx2", "gridora"), GRIDORA,
     BYTES),
    ("narrow cells in AVX2 (narrow_cells)", ("pieces_bench_narrow_cells_no_avx2", "gridora"),
     GRIDORA, NARROW),
    ("clones of tile_draw", ("pieces_bench_tile_draw_no_clones", "gridora"), GRIDORA, EACH_KIND),
    ("every clone and AVX2 loop (portable)", ("pieces_bench_portable", "gridora"), GRIDORA,
     EACH_KIND),
    ("the picture's coder", ("pieces_bench", "png/libpng-huffman"), GRIDORA, PICTURE),
    ("reserving the blocks", ("pieces_bench_no_block_reservation", "gridora"), GRIDORA, ALL),
]
RULE = 0.10


def programs_there(build, piece):
    return all(os.path.exists(os.path.join(build, run[0])) for run in piece[1:3])


def jobs(build):
    """The pieces whose programs are built, and the runs of one round: a
    program's cases each."""
    pieces = [p for p in PIECES if programs_there(build, p)]
    work = {}
    # Map by map, the two ways of a piece side by side where one program runs both.
    for piece in pieces:
        _, without, with_, maps = piece
        for fmt, tiles in maps:
            for program, way in (without, with_):
                wanted = work.setdefault(program, [])
                case = f"{fmt}:{tiles}:{way}"
                if case not in wanted:
                    wanted.append(case)
    return pieces, sorted(work.items())


def run(build, rounds):
    pieces, work = jobs(build)
    times = {}
    for turn in range(rounds):
        at = turn % len(work)
        for program, cases in work[at:] + work[:at]:
            out = subprocess.run([os.path.join(build, program), program] + cases, check=True,
                                 capture_output=True, text=True).stdout
            sys.stdout.write(out)
            sys.stdout.flush()
            for line in out.splitlines():
                job, fmt, tiles, way, seconds = line.split()
                times.setdefault((job, fmt, tiles, way), []).append(float(seconds))
    medians = {key: statistics.median(values) for key, values in times.items()}
    for (program, fmt, tiles, way), seconds in sorted(medians.items()):
        count = len(times[(program, fmt, tiles, way)])
        print(f"median {program} {fmt} {tiles} {way} {seconds:.4f} of {count}")
    return pieces, medians


def read_medians(lines):
    """The medians that run() printed, from bench/run's record of them."""
    medians = {}
    for line in lines:
        words = line.split()
        if len(words) >= 6 and words[0] == "median":
            medians[tuple(words[1:5])] = float(words[5])
    return medians


def table(medians):
    """The markdown table: a row a piece, a column a map that one weighs."""
    rows = []
    for piece in PIECES:
        what, without, with_, maps = piece
        cells = {}
        for fmt, tiles in maps:
            plain = medians.get((without[0], fmt, f"T={tiles}", without[1]))
            kept = medians.get((with_[0], fmt, f"T={tiles}", with_[1]))
            if plain is None or kept is None:
                continue
            cells[(fmt, tiles)] = (plain - kept, (plain - kept) / plain)
        if cells:
            rows.append((what, cells))
    columns = [m for m in ALL if any(m in cells for _, cells in rows)]
    lines = ["| piece | " + " | ".join(f"{f} T={t}" for f, t in columns) + " | 10 % rule |",
             "|---" * (len(columns) + 2) + "|"]
    gridora = [medians.get(("pieces_bench", f, f"T={t}", "gridora")) for f, t in columns]
    lines.append("| gridora, s | " + " | ".join("" if s is None else f"{s:.3f}" for s in gridora)
                 + " | |")
    for what, cells in rows:
        shown = [f"{cells[m][0]:+.3f} s, {100 * cells[m][1]:+.0f} %" if m in cells else ""
                 for m in columns]
        passing = [f"{f} T={t}" for f, t in columns
                   if (f, t) in cells and cells[(f, t)][1] >= RULE]
        verdict = "passes at " + ", ".join(passing) if passing else "fails"
        lines.append(f"| {what} | " + " | ".join(shown) + f" | {verdict} |")
    return "\n".join(lines)


def main():
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    _, medians = run(os.path.join(build, "bench"), rounds)
    print()
    print(table(medians))


if __name__ == "__main__":
    main()

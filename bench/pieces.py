#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What each speed piece saves, at 10^8 cells, against the plain way.

    pieces.py BUILD_DIR [ROUNDS]

Runs pieces_bench (gridora as it is, and in-process its plain ways) and each
of its builds with one piece switched off, ROUNDS times (7 by default) in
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
SEPARATED = [(f, t) for f in ("csv", "tmx", "tmj") for t in BOUNDS]
BYTES = [(f, 10) for f in FORMATS]
PICTURE = [("png", t) for t in BOUNDS]

# A piece: what it is, the run without it (program, way), the run with it,
# and the maps it is weighed on. A missing program (a kernel file that lost
# its clones) leaves its piece out.
PIECES = [
    ("writer thread", ("pieces_bench", "one-thread"), ("pieces_bench", "gridora"), SEPARATED),
    ("narrow cells", ("pieces_bench_no_narrow_cells", "gridora"), ("pieces_bench", "gridora"),
     [(f, 10) for f in ("csv", "tmx", "tmj")]),
    ("line claims", ("pieces_bench_no_line_claims", "gridora"), ("pieces_bench", "gridora"),
     SEPARATED),
    ("the byte draw's AVX2 (tile_draw)", ("pieces_bench_tile_draw_no_avx2", "gridora"),
     ("pieces_bench", "gridora"), BYTES),
    ("narrow cells' AVX2 (narrow_cells)", ("pieces_bench_narrow_cells_no_avx2", "gridora"),
     ("pieces_bench", "gridora"), [(f, 10) for f in ("csv", "tmx", "tmj")]),
    ("clones of tile_draw", ("pieces_bench_tile_draw_no_clones", "gridora"),
     ("pieces_bench", "gridora"), ALL),
    ("clones of draw_rule", ("pieces_bench_draw_rule_no_clones", "gridora"),
     ("pieces_bench", "gridora"), ALL),
    ("clones of cell_format", ("pieces_bench_cell_format_no_clones", "gridora"),
     ("pieces_bench", "gridora"), ALL),
    ("every clone and AVX2 loop (portable)", ("pieces_bench_portable", "gridora"),
     ("pieces_bench", "gridora"), ALL),
    ("the picture's coder, against libpng (Huffman only)",
     ("pieces_bench", "png/libpng-huffman"), ("pieces_bench", "gridora"), PICTURE),
    ("the picture's coder, against libpng (stored)", ("pieces_bench", "png/libpng-stored"),
     ("pieces_bench", "gridora"), PICTURE),
]
# The one addition weighed: the blocks reserved before the map is written,
# at the floor; its saving is reckoned against gridora's time.
RESERVE = ("reserving the blocks (posix_fallocate), not kept", ("pieces_bench", "floor"),
           ("pieces_bench", "floor-reserved"), ALL)
RULE = 0.10


def plan(build):
    """Each program's cases, for the pieces whose programs are there."""
    pieces = [p for p in PIECES + [RESERVE]
              if all(os.path.exists(os.path.join(build, run[0])) for run in (p[1], p[2]))]
    cases = {}
    for _, without, with_, maps in pieces:
        for program, way in (without, with_):
            for fmt, tiles in maps:
                wanted = cases.setdefault(program, [])
                for case_way in (way, "gridora") if program == "pieces_bench" else (way,):
                    case = f"{fmt}:{tiles}:{case_way}"
                    if case not in wanted:
                        wanted.append(case)
    return pieces, cases


def run(build, rounds):
    pieces, cases = plan(build)
    programs = sorted(cases)
    times = {}
    for turn in range(rounds):
        order = programs[turn % len(programs):] + programs[:turn % len(programs)]
        for program in order:
            out = subprocess.run([os.path.join(build, program), program] + cases[program],
                                 check=True, capture_output=True, text=True).stdout
            sys.stdout.write(out)
            sys.stdout.flush()
            for line in out.splitlines():
                name, fmt, tiles, way, seconds = line.split()
                times.setdefault((name, fmt, tiles, way), []).append(float(seconds))
    medians = {key: statistics.median(values) for key, values in times.items()}
    for (name, fmt, tiles, way), seconds in sorted(medians.items()):
        print(f"median {name} {fmt} {tiles} {way} {seconds:.4f}")
    return pieces, medians


def table(pieces, medians):
    """The markdown table: a column a map, a row a piece."""
    lines = ["| piece | " + " | ".join(f"{f} T={t}" for f, t in ALL) + " | 10 % rule |",
             "|---" * (len(ALL) + 2) + "|"]
    gridora = [medians.get(("pieces_bench", f, f"T={t}", "gridora")) for f, t in ALL]
    lines.append("| gridora, s | " + " | ".join("" if s is None else f"{s:.3f}" for s in gridora)
                 + " | |")
    for what, without, with_, maps in pieces:
        cells, best = [], None
        for fmt, tiles in ALL:
            plain = medians.get((without[0], fmt, f"T={tiles}", without[1]))
            kept = medians.get((with_[0], fmt, f"T={tiles}", with_[1]))
            if (fmt, tiles) not in maps or plain is None or kept is None:
                cells.append("")
                continue
            saved = plain - kept
            # The addition against gridora's own time, the others against
            # the time without them.
            base = plain
            if (what, without, with_, maps) == RESERVE:
                base = medians.get(("pieces_bench", fmt, f"T={tiles}", "gridora"), plain)
            share = saved / base
            best = share if best is None else max(best, share)
            cells.append(f"{saved:+.3f} s {100 * share:+.0f} %")
        verdict = "" if best is None else ("passes" if best >= RULE else "fails")
        lines.append(f"| {what} | " + " | ".join(cells) + f" | {verdict} |")
    return "\n".join(lines)


def main():
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    pieces, medians = run(os.path.join(build, "bench"), rounds)
    print()
    print(table(pieces, medians))


if __name__ == "__main__":
    main()

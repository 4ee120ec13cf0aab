#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A level's rules written again from gridora-matrix(1), cell by cell and
whole-map, to hold gridora-matrix's levels to: the fill, the passages, the
start and the exit, and the properties of rooms and corridors.

  level_reference.py connect DRAWN.csv LEVEL.csv FLOOR FILL RING_TILE RING_WIDTH CONNECT
  level_reference.py regions LEVEL.csv FLOOR
  level_reference.py start-exit LEVEL.csv POINTS.json WALKABLE,...
  level_reference.py rooms LEVEL.csv MIN MAX FLOOR DOOR

RING_WIDTH 0 is no ring; CONNECT 0 is the fill alone. Each prints what it found and exits 1 on the first
difference."""

import collections
import json
import sys

import numpy
from scipy import ndimage

CROSS = ndimage.generate_binary_structure(2, 1)  # 4-neighbours


def read_csv(path):
    with open(path, newline="") as f:
        rows = [line.strip("\r\n") for line in f if line.strip("\r\n")]
    return numpy.array([[int(v) for v in row.split(",")] for row in rows], dtype=numpy.int64)


def neighbours(shape, y, x):
    # The order the man page gives: above, left, right, below.
    h, w = shape
    if y > 0:
        yield y - 1, x
    if x > 0:
        yield y, x - 1
    if x + 1 < w:
        yield y, x + 1
    if y + 1 < h:
        yield y + 1, x


def ring_mask(shape, width):
    mask = numpy.zeros(shape, dtype=bool)
    if width > 0:
        mask[:width, :] = True
        mask[-width:, :] = True
        mask[:, :width] = True
        mask[:, -width:] = True
    return mask


def fail(message):
    print(message)
    sys.exit(1)


def fill(grid, below, ring):
    """Regions of fewer than below cells without a ring cell take the kind
    most frequent across their outer sides, lowest on a tie, all from the
    map before the fill."""
    out = grid.copy()
    h, w = grid.shape
    for kind in numpy.unique(grid):
        labels, count = ndimage.label(grid == kind, structure=CROSS)
        for region in range(1, count + 1):
            cells = numpy.argwhere(labels == region)
            if len(cells) >= below or ring[labels == region].any():
                continue
            sides = collections.Counter()
            for y, x in cells:
                for ny, nx in neighbours((h, w), y, x):
                    if grid[ny, nx] != kind:
                        sides[int(grid[ny, nx])] += 1
            if sides:
                most = max(sides.values())
                out[labels == region] = min(k for k, n in sides.items() if n == most)
    return out


def flood(passable, y, x):
    labels, _ = ndimage.label(passable, structure=CROSS)
    return labels == labels[y, x]


def connect(grid, floor, ring):
    """Rounds: the largest floor region waits, and every other region in
    row-major order, unless a passage of the round reached it, is joined to
    the nearest floor outside it by the shortest passage."""
    grid = grid.copy()
    h, w = grid.shape
    carved = 0
    while True:
        labels, count = ndimage.label(grid == floor, structure=CROSS)
        if count <= 1:
            return grid, carved
        sizes = ndimage.sum(numpy.ones_like(labels), labels, range(1, count + 1))
        # ndimage numbers regions in row-major order of their first cells.
        done = labels == int(numpy.argmax(sizes)) + 1
        for y in range(h):
            for x in range(w):
                if grid[y, x] != floor or done[y, x]:
                    continue
                region = flood(grid == floor, y, x)
                if (region & done).any():
                    done |= region
                    continue
                distance = numpy.full((h, w), -1, dtype=numpy.int64)
                layer = [tuple(c) for c in numpy.argwhere(region)]
                passable = (grid != floor) & ~ring
                end = None
                d = 0
                while end is None and layer:
                    following = []
                    for cy, cx in layer:
                        for n in neighbours((h, w), cy, cx):
                            if grid[n] == floor and not region[n]:
                                if end is None or n < end:
                                    end = n
                            elif distance[n] < 0 and passable[n]:
                                distance[n] = d + 1
                                following.append(n)
                    layer = following
                    d += 1
                if end is None:
                    fail(f"no way out of the region of ({y}, {x})")
                cell = end
                for back in range(d - 1, 0, -1):
                    cell = next(n for n in neighbours((h, w), *cell)
                                if grid[n] != floor and distance[n] == back)
                    grid[cell] = floor
                    carved += 1
                done |= flood(grid == floor, y, x)


def farthest(walkable, start):
    h, w = walkable.shape
    seen = numpy.zeros(walkable.shape, dtype=bool)
    seen[start] = True
    layer = [start]
    last = layer
    while layer:
        last = layer
        following = []
        for cy, cx in layer:
            for n in neighbours((h, w), cy, cx):
                if walkable[n] and not seen[n]:
                    seen[n] = True
                    following.append(n)
        layer = following
    return min(last), len(last) and distances(walkable, start)[min(last)]


def distances(walkable, start):
    h, w = walkable.shape
    d = numpy.full(walkable.shape, -1, dtype=numpy.int64)
    d[start] = 0
    queue = collections.deque([start])
    while queue:
        c = queue.popleft()
        for n in neighbours((h, w), *c):
            if walkable[n] and d[n] < 0:
                d[n] = d[c] + 1
                queue.append(n)
    return d


def one_region(grid, floor_kinds, what):
    walkable = numpy.isin(grid, floor_kinds)
    _, count = ndimage.label(walkable, structure=CROSS)
    if count != 1:
        fail(f"{what}: {count} floor regions, not one")
    return walkable


def main(argv):
    command = argv[1]
    if command == "connect":
        drawn, level = read_csv(argv[2]), read_csv(argv[3])
        floor, below, ring_tile, ring_width, joins = (int(v) for v in argv[4:9])
        ring = ring_mask(drawn.shape, ring_width)
        if ring_width > 0 and not (drawn[ring] == ring_tile).all():
            fail("the drawn map's ring is not all the ring's tile")
        filled = fill(drawn, below, ring) if below > 0 else drawn
        expected, carved = connect(filled, floor, ring) if joins else (filled, 0)
        if not numpy.array_equal(expected, level):
            diff = numpy.argwhere(expected != level)
            fail(f"{len(diff)} cells differ from the reference, the first at {tuple(diff[0])}: "
                 f"{level[tuple(diff[0])]}, not {expected[tuple(diff[0])]}")
        if ring_width > 0 and not (level[ring] == ring_tile).all():
            fail("the ring is not all the ring's tile")
        floor_cells = int((level == floor).sum())
        if floor_cells > 0 and joins:
            one_region(level, [floor], "the level")
        print(f"filled {int((filled != drawn).sum())} carved {carved} floor {floor_cells}")
    elif command == "regions":
        level = read_csv(argv[2])
        _, count = ndimage.label(level == int(argv[3]), structure=CROSS)
        print(count)
    elif command == "start-exit":
        level = read_csv(argv[2])
        with open(argv[3]) as f:
            points = json.load(f)
        walkable = one_region(level, [int(v) for v in argv[4].split(",")], "the level")
        first = tuple(int(v) for v in numpy.argwhere(walkable)[0])
        start, _ = farthest(walkable, first)
        exit_, length = farthest(walkable, start)
        got_start = (points["start"]["row"], points["start"]["column"])
        got_exit = (points["exit"]["row"], points["exit"]["column"])
        if (got_start, got_exit) != (start, exit_):
            fail(f"start {got_start} and exit {got_exit}, not {start} and {exit_}")
        print(f"start {start} exit {exit_} steps {length}")
    elif command == "rooms":
        level = read_csv(argv[2])
        low, high, floor, door = (int(v) for v in argv[3:7])
        h, w = level.shape
        one_region(level, [floor, door], "the dungeon")
        if door == floor:
            # Rooms and corridors are one floor, with nothing to tell them apart.
            print("one floor region")
            return
        # Without the doors, a room is a filled rectangle of floor and a
        # corridor a line one cell wide: no 2 x 2 block of floor in it.
        labels, count = ndimage.label(level == floor, structure=CROSS)
        is_room = numpy.zeros(count + 1, dtype=bool)
        rooms = 0
        for region, box in enumerate(ndimage.find_objects(labels), start=1):
            part = labels[box] == region
            block = part[:-1, :-1] & part[1:, :-1] & part[:-1, 1:] & part[1:, 1:]
            if part.all() and min(part.shape) >= 2:
                rows, columns = part.shape
                if not (low <= rows <= high and low <= columns <= high):
                    fail(f"a room of {rows} x {columns} at {box}")
                is_room[region] = True
                rooms += 1
            elif block.any():
                fail(f"floor at {box} is neither a room nor a corridor")
        doors = 0
        if door != floor:
            for y, x in numpy.argwhere(level == door):
                beside = [labels[n] for n in neighbours((h, w), y, x) if labels[n] > 0]
                room_sides = sum(1 for r in beside if is_room[r])
                corridor_sides = sum(1 for r in beside if not is_room[r])
                if room_sides != 1 or corridor_sides < 1:
                    fail(f"the door at ({y}, {x}) touches {room_sides} room cells and "
                         f"{corridor_sides} corridor cells")
                doors += 1
            if rooms > 1 and doors == 0:
                fail("no doors")
        print(f"rooms {rooms} doors {doors}")
    else:
        fail(f"unknown command {command}")


if __name__ == "__main__":
    main(sys.argv)

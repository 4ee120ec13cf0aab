# SPDX-License-Identifier: MIT
"""import gridora against gridora-matrix: the same maps as numpy arrays of
the narrowest type, row by row, the formats' bytes, and every bad argument
named with Python's own exception.

    GRIDORA_MATRIX=... GRIDORA_VERSION=... python3 -m unittest test_gridora
"""
import json
import os
import pathlib
import subprocess
import tempfile
import unittest

import numpy

import gridora

MATRIX = os.environ["GRIDORA_MATRIX"]

# The keyword arguments of a map, and gridora-matrix's arguments for it.
MAPS = [
    ("the window's first click", dict(width=3, length=4, tiles=10), ["3", "4", "10"]),
    ("a seed and a skip", dict(width=7, length=9, tiles=12, seed=2024, skip=99),
     ["-s", "2024", "--skip", "99", "7", "9", "12"]),
    ("rows longer than a run", dict(width=3, length=5000, tiles=256), ["3", "5000", "256"]),
    ("a negative bound", dict(width=4, length=5, tiles=-9, seed=1), ["-s", "1", "4", "5", "-9"]),
    ("kinds beyond a byte", dict(width=4, length=5, tiles=70000, seed=5),
     ["-s", "5", "4", "5", "70000"]),
    ("islands", dict(width=40, length=64, tiles=3, seed=3, weights=[60, 25, 15], regions=8, smooth=1),
     ["-s", "3", "--weights", "60,25,15", "--regions", "8", "--smooth", "1", "40", "64", "3"]),
    ("a connected cave in a ring two cells wide",
     dict(width=40, length=50, tiles=2, seed=9, weights=[40, 60], smooth=3, border=(0, 2), fill=30,
          connect=True),
     ["-s", "9", "--weights", "40,60", "--smooth", "3", "--border", "0,2", "--fill", "30",
      "--connect", "40", "50", "2"]),
    ("a dungeon", dict(width=30, length=40, tiles=3, seed=3, rooms=(4, 8), border=0, start_exit=True),
     ["-s", "3", "--rooms", "4,8", "--border", "0", "--start-exit", "30", "40", "3"]),
    ("a far window of the world",
     dict(width=20, length=300, tiles=7, seed=4, regions=8, smooth=2, world=True,
          at=(-2**62, 2**40), threads=2),
     ["--world", "-s", "4", "--regions", "8", "--smooth", "2", "--at", f"{-2**62},{2**40}",
      "--threads", "2", "20", "300", "7"]),
    ("an island", dict(width=30, length=40, tiles=4, seed=6, world=True, island=True),
     ["--world", "--island", "-s", "6", "30", "40", "4"]),
]


def command(arguments, *options):
    return subprocess.run([MATRIX, *options, *arguments], check=True, capture_output=True).stdout


def command_cells(arguments):
    text = command(arguments, "-f", "csv", "-o", "-").decode()
    return [[int(cell) for cell in line.split(",")] for line in text.split("\r\n")[:-1]]


class Generate(unittest.TestCase):
    def test_the_commands_maps(self):
        for name, arguments, cli in MAPS:
            with self.subTest(name):
                cells = gridora.generate(**arguments)
                self.assertEqual(cells.shape, (arguments["width"], arguments["length"]))
                self.assertEqual(cells.tolist(), command_cells(cli))

    def test_positional_arguments_in_the_commands_order(self):
        self.assertEqual(gridora.generate(7, 9, 12, 2024, 99).tolist(),
                         gridora.generate(**MAPS[1][1]).tolist())

    def test_the_narrowest_type(self):
        for tiles, dtype in [(0, numpy.uint8), (256, numpy.uint8), (257, numpy.uint16),
                             (65536, numpy.uint16), (65537, numpy.int32), (-2, numpy.int32)]:
            with self.subTest(tiles=tiles):
                self.assertEqual(gridora.generate(2, 3, tiles).dtype, dtype)

    def test_maps_without_cells(self):
        for options in [{}, dict(smooth=2), dict(connect=True, start_exit=True), dict(rooms=(2, 3)),
                        dict(world=True, at=(-5, 5)), dict(world=True, terrain=True)]:
            with self.subTest(**{k: repr(v) for k, v in options.items()}):
                self.assertEqual(gridora.generate(0, 5, 3, **options).shape, (0, 5))
                self.assertEqual(gridora.generate(4, 0, 3, **options).shape, (4, 0))
                self.assertEqual(gridora.generate(0, 0, 3, **options).shape, (0, 0))
                self.assertEqual(list(gridora.rows(0, 5, 3, **options)), [])
                rows = list(gridora.rows(4, 0, 3, **options))
                self.assertEqual([row.shape for row in rows], [(0,)] * 4)

    def test_a_border_of_one_cell_is_its_tile_alone(self):
        self.assertEqual(gridora.generate(9, 9, 3, seed=2, border=1, smooth=1).tolist(),
                         gridora.generate(9, 9, 3, seed=2, border=(1, 1), smooth=1).tolist())

    def test_the_start_and_the_exit_are_the_commands(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([MATRIX, "-o", "map.csv", *MAPS[7][2]], check=True, cwd=folder)
            points = json.loads(pathlib.Path(folder, "map-start-exit.json").read_text())
        start, exit = gridora.start_exit(**MAPS[7][1])
        self.assertEqual(start, (points["start"]["row"], points["start"]["column"]))
        self.assertEqual(exit, (points["exit"]["row"], points["exit"]["column"]))
        cells = gridora.generate(**MAPS[7][1])
        self.assertEqual((cells[start], cells[exit]), (1, 1))

    def test_chunks_are_the_window_that_holds_them(self):
        world = dict(tiles=5, seed=11, regions=16, smooth=2, world=True)
        whole = gridora.generate(64, 64, at=(-1000, 2**50), **world)
        for y in range(0, 64, 16):
            for x in range(0, 64, 16):
                chunk = gridora.generate(16, 16, at=(-1000 + x, 2**50 + y), **world)
                numpy.testing.assert_array_equal(chunk, whole[y:y + 16, x:x + 16])

    def test_the_version(self):
        self.assertEqual(gridora.__version__, os.environ["GRIDORA_VERSION"])


class Rows(unittest.TestCase):
    def test_rows_make_the_map(self):
        for name, arguments, _ in MAPS:
            with self.subTest(name):
                whole = gridora.generate(**arguments)
                rows = gridora.rows(**arguments)
                self.assertEqual(len(rows), arguments["width"])
                made = list(rows)
                self.assertEqual(len(rows), 0)
                self.assertEqual(len(made), arguments["width"])
                self.assertTrue(all(row.dtype == whole.dtype for row in made))
                self.assertEqual(numpy.stack(made).tolist(), whole.tolist())


class Write(unittest.TestCase):
    def test_every_format_is_the_commands(self):
        _, arguments, cli = MAPS[5]
        with tempfile.TemporaryDirectory() as folder:
            here = pathlib.Path(folder)
            (here / "command").mkdir()
            (here / "module").mkdir()
            for format in gridora.FORMATS:
                with self.subTest(format):
                    subprocess.run([MATRIX, "-f", format, "-o", "map", *cli], check=True,
                                   cwd=here / "command")
                    gridora.write(here / "module" / "map", format=format, **arguments)
                    self.assertEqual((here / "module" / "map").read_bytes(),
                                     (here / "command" / "map").read_bytes())

    def test_the_extension_and_the_scale(self):
        with tempfile.TemporaryDirectory() as folder:
            gridora.write(os.path.join(folder, "m.png"), 5, 6, 4, scale=3, seed=8)
            expected = command(["5", "6", "4"], "-s", "8", "--scale", "3", "-o", "-", "-f", "png")
            self.assertEqual(pathlib.Path(folder, "m.png").read_bytes(), expected)

    def test_levels_and_worlds_are_the_commands_bytes(self):
        cases = [
            (dict(width=30, length=40, tiles=3, seed=3, rooms=(4, 8), start_exit=True), "tmx",
             ["-s", "3", "--rooms", "4,8", "--start-exit", "30", "40", "3"]),
            (dict(width=40, length=40, tiles=8, seed=2, world=True, at=(-64, -64), chunks=16), "tmj",
             ["--world", "-s", "2", "--at", "-64,-64", "--chunks", "16", "40", "40", "8"]),
            (dict(width=20, length=30, tiles=4, seed=1, world=True, terrain=True), "png",
             ["--world", "--terrain", "-s", "1", "20", "30", "4"]),
        ]
        for arguments, format, cli in cases:
            with self.subTest(format), tempfile.TemporaryDirectory() as folder:
                here = pathlib.Path(folder)
                (here / "command").mkdir()
                (here / "module").mkdir()
                subprocess.run([MATRIX, "-f", format, "-o", "map", *cli], check=True,
                               cwd=here / "command")
                gridora.write(here / "module" / "map", format=format, **arguments)
                made = sorted(p.name for p in (here / "module").iterdir())
                self.assertEqual(made, sorted(p.name for p in (here / "command").iterdir()))
                for name in made:
                    self.assertEqual((here / "module" / name).read_bytes(),
                                     (here / "command" / name).read_bytes())

    def test_a_file_that_cannot_be_written(self):
        with tempfile.TemporaryDirectory() as folder:
            with self.assertRaisesRegex(OSError, "nodir/x.txt: Invalid filename"):
                gridora.write(os.path.join(folder, "nodir", "x.txt"), 2, 2, 2)
            self.assertEqual(os.listdir(folder), [])


class NumpyIntegers(unittest.TestCase):
    def test_numpy_integers_are_ints(self):
        expected = gridora.generate(5, 7, 3, seed=4, weights=[1, 2, 3])
        got = gridora.generate(numpy.int64(5), numpy.int32(7), numpy.uint8(3), seed=numpy.uint32(4),
                               weights=numpy.array([1, 2, 3]))
        numpy.testing.assert_array_equal(got, expected)
        with self.assertRaisesRegex(ValueError, "width is -1"):
            gridora.generate(numpy.int64(-1), 2, 3)


class BadInput(unittest.TestCase):
    CASES = [
        (dict(width=-1, length=2, tiles=3), ValueError, "width is -1: it must be from 0"),
        (dict(width=2, length=-7, tiles=3), ValueError, "length is -7"),
        (dict(width=2**31, length=2, tiles=3), ValueError, "width is 2147483648"),
        (dict(width=2, length=2, tiles=-2**40), ValueError, "tiles is -1099511627776"),
        (dict(width=2147483647, length=2147483647, tiles=3), MemoryError, "width x length"),
        (dict(width="3", length=2, tiles=3), TypeError, "width must be an int, not str"),
        (dict(width=2.0, length=2, tiles=3), TypeError, "width must be an int, not float"),
        (dict(width=True, length=2, tiles=3), TypeError, "width must be an int, not bool"),
        (dict(width=2, length=2, tiles=3, seed=2**32), ValueError, "seed is 4294967296"),
        (dict(width=2, length=2, tiles=3, skip=-1), ValueError, "skip is -1"),
        (dict(width=2, length=2, tiles=3, weights=[1, 2]), ValueError,
         "weights: --weights gives 2 weights for 3 tile kinds"),
        (dict(width=2, length=2, tiles=3, weights=[0, 0, 0]), ValueError, "weights: "),
        (dict(width=2, length=2, tiles=3, weights=[1, -1, 1]), ValueError, "a weight is -1"),
        (dict(width=2, length=2, tiles=3, weights="123"), TypeError, "weights must be a sequence"),
        (dict(width=2, length=2, tiles=3, weights=[]), ValueError, "weights is empty"),
        (dict(width=2, length=2, tiles=3, regions=3), ValueError, "regions: invalid regions 3"),
        (dict(width=2, length=2, tiles=3, smooth=65), ValueError,
         "smooth is 65: it must be from 0 to 64"),
        (dict(width=2, length=2, tiles=3, smooth=2**40), ValueError,
         "smooth is 1099511627776: it must be from 0 to 64"),
        (dict(width=2, length=2, tiles=3, regions=-1), ValueError,
         "regions is -1: it must be from 1 to 4096"),
        (dict(width=2, length=2, tiles=3, rooms=(4, 2000)), ValueError,
         "rooms' MAX is 2000: it must be from 1 to 1024"),
        (dict(width=5, length=6, tiles=3, floor=3, connect=True), ValueError,
         "floor: --floor 3: not a tile number of TILES 3 (0 to 2)"),
        (dict(width=5, length=6, tiles=3, floor="1"), TypeError, "floor must be an int, not str"),
        (dict(width=5, length=6, tiles=3, border=(0, 3)), ValueError,
         "border: --border 0,3: a ring 3 cells wide leaves no cell inside a map of 5 x 6"),
        (dict(width=5, length=6, tiles=3, border=(0, 0)), ValueError,
         "border's width is 0: it must be from 1 to 2147483647"),
        (dict(width=5, length=6, tiles=3, border=(0, 1, 2)), TypeError,
         "border must be a tile number K or a pair (K, N), not tuple"),
        (dict(width=5, length=6, tiles=3, fill=-1), ValueError, "fill is -1"),
        (dict(width=5, length=6, tiles=3, connect=1), TypeError,
         "connect must be True or False, not int"),
        (dict(width=4, length=6, tiles=3, rooms=(3, 4)), ValueError,
         "rooms: --rooms 3,4: a room of 3 cells a side and its walls (5 x 5) do not fit"),
        (dict(width=20, length=20, tiles=3, rooms=(5, 3)), ValueError, "rooms: invalid rooms 5,3"),
        (dict(width=20, length=20, tiles=3, rooms=(0, 3)), ValueError, "rooms' MIN is 0"),
        (dict(width=20, length=20, tiles=3, rooms=4), TypeError, "rooms must be a pair (MIN, MAX)"),
        (dict(width=20, length=20, tiles=3, rooms=(4, 8), regions=4), ValueError,
         "rooms: --rooms 4,8 digs a dungeon, not a drawn map"),
        (dict(width=20, length=20, tiles=3, start_exit=True), ValueError,
         "start_exit: --start-exit needs one connected floor"),
        (dict(width=1, length=5, tiles=2, weights=[1, 0], connect=True, start_exit=True), ValueError,
         "--start-exit: the level has no floor (tile 1)"),
        (dict(width=5, length=6, tiles=3, world=True, at=(2**63 - 5, 0)), ValueError,
         "at: --at: the window's last column, X + LENGTH - 1, is beyond 9223372036854775807"),
        (dict(width=5, length=6, tiles=3, world=True, at=(0, 2**63 - 4)), ValueError,
         "at: --at: the window's last row, Y + WIDTH - 1"),
        (dict(width=5, length=6, tiles=3, world=True, at=(2**63, 0)), ValueError, "at's X is"),
        (dict(width=5, length=6, tiles=3, world=True, at=5), TypeError, "at must be a pair (X, Y)"),
        (dict(width=5, length=6, tiles=3, at=(1, 2)), ValueError,
         "at is for worlds only: add world=True"),
        (dict(width=5, length=6, tiles=3, terrain=True), ValueError, "terrain is for worlds only"),
        (dict(width=5, length=6, tiles=3, world=True, threads=17), ValueError,
         "threads is 17: it must be from 0 to 16"),
        (dict(width=5, length=6, tiles=3, world=True, threads=-1), ValueError,
         "threads is -1: it must be from 0 to 16"),
        (dict(width=5, length=6, tiles=3, world=True, skip=1), ValueError, "skip: a world's cells"),
        (dict(width=5, length=6, tiles=3, world=True, connect=True), ValueError,
         "world: a world's cells come from their coordinates alone"),
        (dict(width=5, length=6, tiles=3, world=True, terrain=True, regions=2), ValueError,
         "regions: --regions with --terrain is the size of the largest hills, from 4"),
        (dict(width=5, length=6, tiles=3, chunks=16), TypeError, "unexpected keyword argument 'chunks'"),
        (dict(width=5, length=6, tiles=3, smoth=1), TypeError, "unexpected keyword argument 'smoth'"),
    ]

    def test_each_is_named(self):
        for arguments, error, message in self.CASES:
            for call in (gridora.generate, gridora.rows):
                if error is MemoryError and call is gridora.rows:
                    continue  # rows need no memory for the map
                with self.subTest(call.__name__, **{k: repr(v) for k, v in arguments.items()}):
                    with self.assertRaises(error) as caught:
                        call(**arguments)
                    self.assertIn(message, str(caught.exception))

    def test_a_map_without_a_start_has_none_to_give(self):
        with self.assertRaisesRegex(ValueError, "start_exit: the map has no start and exit"):
            gridora.start_exit(20, 20, 3, connect=True)
        with self.assertRaisesRegex(ValueError, "width x length: a map of 0 x 20 has no cell"):
            gridora.start_exit(0, 20, 3, connect=True, start_exit=True)

    def test_writing_names_its_own(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "m.csv")
            with self.assertRaisesRegex(ValueError, "scale: --scale is for the png format only"):
                gridora.write(path, 2, 2, 2, scale=2)
            with self.assertRaisesRegex(ValueError, "format: invalid format 'bmp'"):
                gridora.write(path, 2, 2, 2, format="bmp")
            with self.assertRaisesRegex(TypeError, "format must be a str"):
                gridora.write(path, 2, 2, 2, format=3)
            self.assertEqual(os.listdir(folder), [])


if __name__ == "__main__":
    unittest.main()

# SPDX-License-Identifier: MIT
"""import gridora against gridora-matrix: the same maps as numpy arrays of
the narrowest type, row by row, the formats' bytes, and every bad argument
named with Python's own exception.

    GRIDORA_MATRIX=... GRIDORA_VERSION=... python3 -m unittest test_gridora
"""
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
        self.assertEqual(gridora.generate(0, 5, 3).shape, (0, 5))
        self.assertEqual(gridora.generate(4, 0, 3, smooth=2).shape, (4, 0))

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
        (dict(width=2, length=2, tiles=3, smooth=65), ValueError, "smooth: invalid smooth 65"),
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

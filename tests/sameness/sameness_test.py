# SPDX-License-Identifier: MIT
"""One map, four ways: gridora-matrix's csv (and its NAME-start-exit.json),
the C++ interface (a whole map filled), the C interface (a row at a time)
and Python's numpy array, for the table of maps in maps.txt: plain, shaped,
levels and windows of the world.

    sameness_test.py GRIDORA-MATRIX MAP-DUMP-CPP MAP-DUMP-C PYTHON-MODULE-DIR
"""
import json
import pathlib
import subprocess
import sys
import tempfile

matrix, dump_cpp, dump_c, module_dir = sys.argv[1:5]
sys.path.insert(0, module_dir)
import gridora  # noqa: E402  (from the build tree)

TABLE = pathlib.Path(__file__).with_name("maps.txt")


def maps():
    for line in TABLE.read_text().splitlines():
        arguments = line.split("#")[0].split()
        if arguments:
            yield arguments


def command(arguments):
    """gridora-matrix's csv, and the start and exit line the dumps print."""
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder, "map.csv")
        subprocess.run([matrix, "-o", str(path), *arguments], check=True)
        made = path.read_bytes().decode()
        points = path.with_name("map-start-exit.json")
        if points.exists():
            found = json.loads(points.read_text())
            made += "start-exit {row},{column} ".format(**found["start"])
            made += "{row},{column}\r\n".format(**found["exit"])
        return made


def dumped(program, arguments):
    return subprocess.run([program, *arguments], check=True, capture_output=True).stdout.decode()


def keywords(options):
    """gridora-matrix's options as Python's keyword arguments of the same names."""
    pairs = {"--border", "--rooms", "--at"}
    flags = {"--connect", "--start-exit", "--world", "--terrain", "--island"}
    found = {}
    at = 0
    while at < len(options):
        option = options[at]
        name = {"-s": "seed"}.get(option, option[2:].replace("-", "_"))
        if option in flags:
            found[name] = True
        else:
            at += 1
            numbers = [int(n) for n in options[at].split(",")]
            if option == "--weights":
                found[name] = numbers
            elif option in pairs and len(numbers) == 2:
                found[name] = tuple(numbers)
            else:
                found[name] = numbers[0]
        at += 1
    return found


def python(arguments):
    width, length, tiles = map(int, arguments[-3:])
    options = keywords(arguments[:-3])
    cells = gridora.generate(width, length, tiles, **options)
    made = "".join(",".join(map(str, row)) + "\r\n" for row in cells.tolist())
    if options.get("start_exit"):
        start, exit = gridora.start_exit(width, length, tiles, **options)
        made += f"start-exit {start[0]},{start[1]} {exit[0]},{exit[1]}\r\n"
    return made


failures = 0
count = 0
for arguments in maps():
    count += 1
    expected = command(arguments)
    for name, made in (("C++", dumped(dump_cpp, arguments)), ("C", dumped(dump_c, arguments)),
                       ("Python", python(arguments))):
        if made != expected:
            failures += 1
            print(f"FAIL: {' '.join(arguments)}: {name} differs from gridora-matrix",
                  file=sys.stderr)
if failures:
    sys.exit(1)
print(f"sameness_test: {count} maps, the same from gridora-matrix, C++, C and Python")

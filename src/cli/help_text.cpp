// SPDX-License-Identifier: MIT

#include "cli/help_text.h"

#include <string_view>

namespace gridora::cli {
namespace {

// Holds the help as blocks of fixed text and joins them into one string. The blocks that are the
// same everywhere are constants of their own, and those that differ between Windows and other
// systems are the fields of kPlatform, chosen when the program is built. helpText sets the two
// kinds in turn, so a block may begin in the middle of the option list, or even of a line, that
// the block before it left open. The usage line is not part of it: run prints that first.
constexpr std::string_view kIntroduction =
    "Writes a map of WIDTH rows of LENGTH tile numbers each, drawn below TILES:\n"
    "by default matrix.txt in the current directory, cells back to back, lines\n"
    "ended by CR LF, as the Gridora window writes it. The numbers are read as the\n"
    "window reads its fields (decimal, or $, 0x, % and & for hexadecimal, binary\n"
    "and octal). The same arguments give the same map on every run.\n"
    "\n"
    "  -s, --seed N       draw from seed N (0 to 4294967295); 0, the default, is\n"
    "                     the window's sequence\n"
    "      --skip N       start after the first N draws of the sequence (0 to\n"
    "                     9223372036854775807, any of them at once), with any seed\n"
    "  -f, --format FMT   text, csv (commas, CR LF lines), tmx or tmj (a Tiled map,\n"
    "                     with its tileset NAME-tiles.png beside it), png (a\n"
    "                     picture, one colour per tile kind); by default the one\n"
    "                     that the extension of -o FILE names, else text\n";

// Continues the option list after the platform's -o entry. Descriptions start after 21 characters,
// and an option too long for that, such as --rooms MIN,MAX, has its description on the next line.
// The limits are written out here, while the parsers take theirs from constants such as kMaxScale
// and kMaxRoomSide, so a changed constant needs a change in this text too. As an example of --at,
// 10,5 with WIDTH 3 and LENGTH 4 gives the columns 10 to 13 of the rows 5 to 7.
constexpr std::string_view kShapeOptions =
    "      --scale N      png only: N x N pixels per cell (1 to 1024, default 1)\n"
    "      --weights W1,...,WT\n"
    "                     draw tile kind k with the weight Wk, whole numbers, one\n"
    "                     for each of TILES kinds: --weights 60,25,15 64 64 3\n"
    "      --regions S    grow regions about S cells across, S a power of two\n"
    "                     from 1 to 4096 (1 is the plain map): --regions 32 64 64 3\n"
    "      --smooth N     N passes (0 to 64) of the 3 x 3 majority rule, which\n"
    "                     turns noise into caves and shrinks the rarer kinds:\n"
    "                     --weights 45,55 --smooth 5 64 64 2\n"
    "      --floor K      the tile number K is the floor, what a player walks on\n"
    "                     (default 1); the other tiles are walls (0 is the wall of\n"
    "                     --rooms)\n"
    "      --border K[,N] make the ring of N cells (default 1) at the map's edge\n"
    "                     tile K, before and after each pass of smoothing\n"
    "      --connect      join the floor into one 4-connected region by carving\n"
    "                     the shortest passages of floor between its regions\n"
    "      --fill N       give each region of fewer than N cells the tile most\n"
    "                     frequent around it\n"
    "      --rooms MIN,MAX\n"
    "                     dig a dungeon: rooms of MIN to MAX cells a side (1 to\n"
    "                     1024), corridors and doors, on wall 0\n"
    "      --start-exit   place a start and an exit far apart on the floor (with\n"
    "                     --connect or --rooms): point objects in tmx and tmj,\n"
    "                     else NAME-start-exit.json beside the map\n"
    "      --world        a window of the seed's unbounded world, rule world-1:\n"
    "                     every cell made from the seed, its coordinates and the\n"
    "                     options alone (--weights, --regions, --smooth as above)\n"
    "      --at X,Y       with --world: the map's first cell is the world's column\n"
    "                     X, row Y (64-bit, negative too); the map is the columns X\n"
    "                     to X+LENGTH-1 of the rows Y to Y+WIDTH-1\n"
    "      --terrain      with --world: the kinds as bands of one height field,\n"
    "                     lowest kind lowest (sea, sand, grass, ...), --weights\n"
    "                     their shares, --regions S the hills' size (default 128)\n"
    "      --island       --terrain falling to the lowest kind at the map's own\n"
    "                     border: this one depends on the window\n"
    "      --chunks N     with --world, tmx and tmj only: Tiled's infinite map, in\n"
    "                     chunks of N x N at the world's coordinates (1 to 256; 16\n"
    "                     is Tiled's own)\n"
    "      --threads N    with --world: make the cells on N threads (1 to 16,\n"
    "                     default one per core); N changes no byte\n";

// By these rules TILES 3 gives the numbers 0 to 2, and TILES -3 gives -2 to 0. In the second case
// the lowest number is -2, so -2 is kind 0 and Tiled tile 1, while 0 is kind 2 and Tiled tile 3.
// The last line ends in a space and not a line break, because the platform's sentence on the rules
// goes on from there.
constexpr std::string_view kTileKinds =
    "Tile kinds: TILES > 0 gives the numbers 0 to TILES-1, 0 and 1 give only 0,\n"
    "TILES < 0 gives TILES+1 to 0. In tmx, tmj and png a kind is the number minus\n"
    "the lowest; a Tiled tile is the kind + 1. A Tiled map takes at most 65536\n"
    "kinds, a png at most 16777216; tmx, tmj and png need at least one cell.\n"
    "\n"
    "The draw with the weights comes first, then the regions, then the smoothing;\n"
    "every format takes the result, and the same arguments give the same bytes\n"
    "on every platform. ";

// The line break at the start closes the paragraph before with an empty line, and the one at the
// end does the same for this block. The choice of format told here is made in resolved: the name
// of -o is looked at only where -f is absent.
constexpr std::string_view kSequenceAndNames =
    "\n"
    "With --world, every window of a seed's world is the same as the part of any\n"
    "other that it shares (but with --island), however it is cut. A seed's world\n"
    "under the name world-1 never changes in a later release, and its rule is\n"
    "stated with the others. --skip is not for worlds.\n"
    "\n"
    "The window's clicks go on in one sequence: after a first click of W x L\n"
    "cells, the second click's map is\n"
    "  gridora-matrix --skip W*L WIDTH LENGTH TILES\n"
    "with the product worked out, for example --skip 12 after a click of 3 x 4.\n"
    "\n"
    "Without -f, the name of -o picks the format: .txt text, .csv csv, .tmx tmx,\n"
    ".tmj tmj, .png png, in any case; any other extension, or none, gives text.\n"
    "-f always wins: -f csv -o map.txt writes csv into map.txt.\n"
    "\n";

// What differs between the platforms, in the order of the text.
struct PlatformParts {
    // The -o entry, which stands between --format and --scale and so keeps the list's columns.
    std::string_view output;
    // The end of the option list; helpText adds the empty line after it.
    std::string_view progressAndHelp;
    // Goes on in the open last line of kTileKinds, so its own first line must be short enough to
    // share that one.
    std::string_view rules;
    // Ends the whole help, so it brings its own last line break: run adds none.
    std::string_view replacementAndStatus;
};

#ifdef _WIN32
// The fields are filled by position, and only a comma parts one from the next. Without that comma
// the compiler would join the neighbouring literals, move the later texts up a field and leave the
// last one empty, still without an error. The forms /h and /help are listed here because
// asksForHelp takes them on Windows alone. The two exit codes for Ctrl+C are one value: 0xC000013A
// read as a signed 32-bit number is -1073741510.
constexpr PlatformParts kPlatform{
    "  -o, --output FILE  write FILE instead of matrix.txt, .csv, .tmx, .tmj or\n"
    "                     .png, for example -o C:\\Maps\\level.tmx or\n"
    "                     -o ..\\map.csv; - is standard output (not for tmx and\n"
    "                     tmj); NUL, CON and a pipe are written straight through\n",

    "      --progress     show progress on standard error; by default it shows\n"
    "                     only in a console, for runs longer than a second\n"
    "      --no-progress  never show progress\n"
    "  /?, -h, --help     show this text; -?, /h and /help do too\n"
    "      --version      show the version\n",

    "gridora-matrix-rules.txt, in the folder of\n"
    "gridora-matrix.exe, states each rule exactly.\n",

    "A file is replaced whole or not at all: the map goes into a new file beside\n"
    "FILE, named FILE.gridora-..., which takes FILE's place once complete. A\n"
    "failure, Ctrl+C, Ctrl+Break or closing the console window deletes it and\n"
    "leaves the old FILE as it was; once it is taking FILE's place, Ctrl+C comes\n"
    "too late, and FILE is the new map. A FILE that another program keeps open is\n"
    "left as it was and the run fails with \"Access denied\", unless that program\n"
    "lets it be deleted. A read-only, hidden or system FILE is refused. Where\n"
    "FILE's folder takes no new file, FILE is written in place. A map bigger than\n"
    "the free space on the drive is refused before anything is written.\n"
    "A Tiled map's tileset is written once the map is complete, so that a stopped\n"
    "map leaves the old one's, and from then on the two go in together; a map to\n"
    "NUL, CON or a pipe gets none.\n"
    "\n"
    "Exit status, in %ERRORLEVEL% in cmd and $LASTEXITCODE in PowerShell: 0 on\n"
    "success, 1 when the generation fails, 2 on wrong usage (an unknown option, a\n"
    "missing, extra or bad number); Ctrl+C ends the run as it ends any console\n"
    "program, with -1073741510 (0xC000013A).\n",
};
#else
// The same four fields in the same order as for Windows, so a change to the option list or to the
// rules on replacing files usually concerns both. The 130 is a shell's way to report a signal: 128
// plus 2, the number of SIGINT.
constexpr PlatformParts kPlatform{
    "  -o, --output FILE  write FILE instead of matrix.txt, .csv, .tmx, .tmj or\n"
    "                     .png; - is standard output (not for tmx and tmj); a\n"
    "                     device or a FIFO (/dev/null, a terminal) is written\n"
    "                     straight through\n",

    "      --progress     show progress on standard error; by default it shows\n"
    "                     only on a terminal, for runs longer than a second\n"
    "      --no-progress  never show progress\n"
    "  -h, --help         show this text\n"
    "      --version      show the version\n",

    "gridora-matrix(1) states each rule exactly.\n",

    "A file is replaced whole or not at all: the map goes into FILE.gridora-XXXXXX\n"
    "beside it, renamed over FILE once complete. A failure, Ctrl-C, SIGTERM, a\n"
    "hang-up or a broken pipe removes it and leaves the old FILE as it was; during\n"
    "the rename itself it comes too late, and the run ends as a success. After\n"
    "kill -9 it may stay, and a power cut is not covered (nothing is synced).\n"
    "FILE keeps its permissions and owner, a symlink its target (a hard link keeps\n"
    "the old map); a read-only FILE is refused. Where FILE's folder takes no new\n"
    "file, FILE is written in place. A map bigger than the free space is refused\n"
    "before anything is written.\n"
    "A Tiled map's tileset is written once the map is complete, so that a stopped\n"
    "map leaves the old one's, and from then on the two go in together; a map to a\n"
    "device or a FIFO gets none.\n"
    "\n"
    "Exit status: 0 on success, 1 when the generation fails, 2 on wrong usage (an\n"
    "unknown option, a missing, extra or bad number); a signal ends the run as it\n"
    "ends any program (130 after Ctrl-C in a shell), unless FILE is already being\n"
    "renamed into place.\n",
};
#endif

} // namespace

// The order of the list below is the order on the screen, and a new block shows only once it is
// named there. The platform needs no test here, since only one kPlatform is compiled in.
std::string helpText()
{
    std::string text;
    // The lone line break is made a string_view because the list's type is deduced from its
    // elements, which must all have the same one.
    for (const std::string_view part :
         {kIntroduction, kPlatform.output, kShapeOptions, kPlatform.progressAndHelp,
          std::string_view("\n"), kTileKinds, kPlatform.rules, kSequenceAndNames,
          kPlatform.replacementAndStatus}) {
        text += part;
    }
    return text;
}

} // namespace gridora::cli

// SPDX-License-Identifier: MIT

#include "cli/cli.h"

#include "cli/options.h"
#include "cli/progress_display.h"
#include "cli/shape_options.h"
#include "cli/terminal.h"
#include "gridora/generator.h"
#include "gridora/write.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>

namespace gridora::cli {
namespace {

constexpr std::string_view kProgram = "gridora-matrix";
constexpr std::string_view kUsage = "Usage: gridora-matrix [OPTIONS] [--] WIDTH LENGTH TILES\n";
constexpr std::string_view kHelp =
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
    "                     that the extension of -o FILE names, else text\n"
    "  -o, --output FILE  write FILE instead of matrix.txt, .csv, .tmx, .tmj or\n"
    "                     .png; - is standard output (not for tmx and tmj); a\n"
    "                     device or a FIFO (/dev/null, a terminal) is written\n"
    "                     straight through\n"
    "      --scale N      png only: N x N pixels per cell (1 to 1024, default 1)\n"
    "      --weights W1,...,WT\n"
    "                     draw tile kind k with the weight Wk, whole numbers, one\n"
    "                     for each of TILES kinds: --weights 60,25,15 64 64 3\n"
    "      --regions S    grow regions about S cells across, S a power of two\n"
    "                     from 1 to 4096 (1 is the plain map): --regions 32 64 64 3\n"
    "      --smooth N     N passes (0 to 64) of the 3 x 3 majority rule, which\n"
    "                     turns noise into caves and shrinks the rarer kinds:\n"
    "                     --weights 45,55 --smooth 5 64 64 2\n"
    "      --progress     show progress on standard error; by default it shows\n"
    "                     only on a terminal, for runs longer than a second\n"
    "      --no-progress  never show progress\n"
    "  -h, --help         show this text\n"
    "      --version      show the version\n"
    "\n"
    "Tile kinds: TILES > 0 gives the numbers 0 to TILES-1, 0 and 1 give only 0,\n"
    "TILES < 0 gives TILES+1 to 0. In tmx, tmj and png a kind is the number minus\n"
    "the lowest; a Tiled tile is the kind + 1. A Tiled map takes at most 65536\n"
    "kinds, a png at most 16777216; tmx, tmj and png need at least one cell.\n"
    "\n"
    "The draw with the weights comes first, then the regions, then the smoothing;\n"
    "every format takes the result, and the same arguments give the same bytes\n"
    "on every platform. gridora-matrix(1) states each rule exactly.\n"
    "\n"
    "The window's clicks go on in one sequence: after a first click of W x L\n"
    "cells, the second click's map is\n"
    "  gridora-matrix --skip W*L WIDTH LENGTH TILES\n"
    "with the product worked out, for example --skip 12 after a click of 3 x 4.\n"
    "\n"
    "Without -f, the name of -o picks the format: .txt text, .csv csv, .tmx tmx,\n"
    ".tmj tmj, .png png, in any case; any other extension, or none, gives text.\n"
    "-f always wins: -f csv -o map.txt writes csv into map.txt.\n"
    "\n"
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
    "renamed into place.\n";

int usageError(std::ostream& err, std::string_view message)
{
    err << kProgram << ": " << message << "\nTry 'gridora-matrix --help'.\n";
    return kExitUsage;
}

// Help and version fail like any other output that cannot be written.
int written(std::ostream& out, std::ostream& err)
{
    out.flush();
    if (!out) {
        err << kProgram << ": write error on standard output\n";
        return kExitFailure;
    }
    return 0;
}

std::unique_ptr<ProgressDisplay> progressFor(ProgressMode mode)
{
    switch (mode) {
    case ProgressMode::Shown:
        return std::make_unique<ProgressDisplay>(stderr, true, standardErrorIsTerminal());
    case ProgressMode::Automatic:
        if (standardErrorIsTerminal()) {
            return std::make_unique<ProgressDisplay>(stderr, false, true);
        }
        return nullptr;
    case ProgressMode::Hidden:
        break;
    }
    return nullptr;
}

} // namespace

int run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    Options options;
    try {
        options = parseOptions(arguments);
    } catch (const UsageError& error) {
        return usageError(err, error.what());
    }
    if (options.help) {
        out << kUsage << '\n' << kHelp;
        return written(out, err);
    }
    if (options.version) {
        out << kProgram << ' ' << version() << '\n';
        return written(out, err);
    }
    try {
        const std::unique_ptr<ProgressDisplay> progress = progressFor(options.progress);
        WriteOptions write;
        write.format = std::string(options.format->name);
        write.scale = options.scale;
        write.progress = progress.get();
        writeMap(options.map, options.output, write);
    } catch (const ArgumentError& error) {
        // Only what the command line gave can be wrong here: a usage error.
        return usageError(err, error.what());
    } catch (const std::exception& failure) {
        err << kProgram << ": " << failure.what() << '\n';
        return kExitFailure;
    }
    return 0;
}

} // namespace gridora::cli

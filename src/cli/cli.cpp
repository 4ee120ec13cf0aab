#include "cli/cli.h"

#include "generator/failures.h"
#include "generator/matrix_generator.h"
#include "generator/tile_draw.h"
#include "generator/version.h"

#include <exception>
#include <ostream>

namespace gridora::cli {
namespace {

constexpr std::string_view kProgram = "gridora-matrix";
constexpr std::string_view kUsage = "usage: gridora-matrix [--] WIDTH LENGTH TILES\n";
constexpr std::string_view kHelp =
    "Writes matrix.txt in the current directory: WIDTH lines of LENGTH tile\n"
    "numbers each, drawn below TILES, cells back to back, lines ended by CR LF.\n"
    "The numbers are read as the Gridora window reads its fields (decimal, or\n"
    "$, 0x, % and & for hexadecimal, binary and octal). The same arguments give\n"
    "the same file on every run.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 on success, 1 when the generation fails, 2 on wrong usage.\n";

} // namespace

int run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() == 1 && arguments[0] == "--help") {
        out << kUsage << '\n' << kHelp;
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        out << kProgram << ' ' << kVersion << '\n';
        return 0;
    }
    // Only "--" is taken as an option here: "-5" is a number of tiles.
    if (!arguments.empty() && arguments[0] == "--") {
        arguments = arguments.subspan(1);
    }
    if (arguments.size() != 3) {
        err << kUsage;
        return kExitUsage;
    }
    try {
        generateMatrix({arguments[0], arguments[1], arguments[2]}, processTileDraw());
    } catch (const std::exception& failure) {
        err << kProgram << ": " << failure.what() << '\n';
        return kExitFailure;
    }
    return 0;
}

} // namespace gridora::cli

// SPDX-License-Identifier: MIT

#include "cli/cli.h"

#include "cli/help_text.h"
#include "cli/options.h"
#include "cli/progress_display.h"
#include "cli/shape_options.h"
#include "cli/terminal.h"
#include "core/failures.h"
#include "core/row_stream.h"
#include "core/tile_draw.h"
#include "core/version.h"
#include "formats/map_formats.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>

namespace gridora::cli {
namespace {

constexpr std::string_view kProgram = "gridora-matrix";
constexpr std::string_view kUsage = "Usage: gridora-matrix [OPTIONS] [--] WIDTH LENGTH TILES\n";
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

std::unique_ptr<ProgressDisplay> progressFor(ProgressMode mode, const MapRequest& request)
{
    const std::uint64_t cells = cellsOf(request.rows, request.columns);
    switch (mode) {
    case ProgressMode::Shown:
        return std::make_unique<ProgressDisplay>(cells, stderr, true, standardErrorIsTerminal());
    case ProgressMode::Automatic:
        if (standardErrorIsTerminal()) {
            return std::make_unique<ProgressDisplay>(cells, stderr, false, true);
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
        out << kUsage << '\n' << helpText();
        return written(out, err);
    }
    if (options.version) {
        out << kProgram << ' ' << kVersion << '\n';
        return written(out, err);
    }
    try {
        MapRequest request;
        request.rows = options.rows;
        request.columns = options.columns;
        request.tiles = options.tiles;
        request.output = options.output;
        request.scale = options.scale;
        request.shape = options.shape;
        checkShapeFits(request.shape, request.tiles);
        const MapFormat& format = *options.format;
        format.refuse(request);

        std::optional<TileDraw> seeded;
        if (options.seed) {
            seeded.emplace(*options.seed);
        }
        TileDraw& draw = seeded ? *seeded : processTileDraw();
        draw.discard(options.skip);
        const std::unique_ptr<ProgressDisplay> progress = progressFor(options.progress, request);
        writeMap(format, request, draw, progress.get());
    } catch (const UsageError& error) {
        return usageError(err, error.what());
    } catch (const std::exception& failure) {
        err << kProgram << ": " << failure.what() << '\n';
        return kExitFailure;
    }
    return 0;
}

} // namespace gridora::cli

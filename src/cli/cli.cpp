// SPDX-License-Identifier: MIT

#include "cli/cli.h"

#include "cli/help_text.h"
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

// Runs one command line from its arguments to an exit status. The arguments are parsed first, then
// help or version is answered, and otherwise the options are handed to writeMap along with a
// progress display that may be absent. Bad arguments end in kExitUsage, a failed run or failed
// output in kExitFailure, and the rest in 0. Messages go to the two streams passed in, while the
// progress display is given stderr directly.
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
    // The flush brings out an error that shows only when the buffer is emptied, such as a full
    // disk, before the state is tested.
    out.flush();
    if (!out) {
        err << kProgram << ": write error on standard output\n";
        return kExitFailure;
    }
    return 0;
}

// A null result means no display. With Shown the display is made even where standard error is a
// file, so the terminal state is asked for and passed on.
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
    // Help is tested before version, so both together print the help.
    if (options.help) {
        out << kUsage << '\n' << helpText();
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
        // A borrowed pointer: progress keeps the display alive until writeMap has returned.
        write.progress = progress.get();
        LevelResult level;
        write.level = &level;
        writeMap(options.map, options.output, write);
        // A map without cells has no floor either, so both sides must be above 0 for the warning.
        // The exit status stays 0.
        if (options.map.connect && level.floorCells == 0 && options.map.width > 0 &&
            options.map.length > 0) {
            // The map is written: a warning, which a script tells by its word.
            err << kProgram << ": warning: " << options.output << ": no cell of the floor tile "
                << options.map.floor
                << ", so nothing was connected (name the floor with --floor, or give it more "
                   "cells with --weights)\n";
        }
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

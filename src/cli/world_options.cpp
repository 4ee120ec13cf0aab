// SPDX-License-Identifier: MIT

#include "cli/world_options.h"

#include "cli/decimal.h"
#include "core/world_options.h"

#include <charconv>
#include <limits>
#include <string>
#include <utility>

namespace gridora::cli {
namespace {

// Checks the options for worlds and turns them into the WorldWindow stored in options.map. The
// parsers for chunk size and threads handle one value each; resolveWorld() then judges the options
// together, against the map's size and the chosen format. It reads --at first, because the range
// checks for --chunks need the window's position. Any broken rule is thrown as a UsageError with a
// message for the command line.
std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// A whole number with an optional '-', all of the text.
std::optional<std::int64_t> signedDecimal(std::string_view text)
{
    std::int64_t value = 0;
    // The digits serve only this first check, which refuses an empty text, a lone '-' and a
    // leading '+'.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
        return std::nullopt;
    }
    // The sign is read together with the digits, so that -9223372036854775808 fits, whose digits
    // alone would be too large. For "12x" the reading stops at the x, short of the end, and the
    // text is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The window's last cell along an axis must be a 64-bit coordinate too.
void checkEnd(std::int64_t first, std::int32_t count, std::string_view axis,
              std::string_view coordinate, std::string_view size)
{
    // windowEndBeyond() returns the message to show when the end does not fit, and nothing when it
    // does.
    if (const auto beyond = windowEndBeyond(first, count, axis, coordinate, size)) {
        throw UsageError(*beyond);
    }
}

// Tiled keeps a cell's coordinates in 32 bits, and draws it at 16 times
// them, which Qt paints only up to about 2^30 pixels.
void checkTiledRange(std::int64_t first, std::int32_t count, std::string_view coordinate)
{
    constexpr std::int64_t kLowest = -(std::int64_t{1} << 26);
    constexpr std::int64_t kHighest = (std::int64_t{1} << 26) - 1;
    // The count is taken off the limit rather than added to first, so the comparison can't
    // overflow. With 100 columns the highest first is 67108863 - 99 = 67108764. A count of 0 or
    // less is treated as one cell.
    if (first < kLowest || first > kHighest - std::max(count - 1, 0)) {
        throw UsageError("--chunks: Tiled draws the cells from " + std::to_string(kLowest) +
                         " to " + std::to_string(kHighest) + ", and the window's " +
                         std::string(coordinate) + " from " + std::to_string(first) + " to " +
                         std::to_string(first + std::max(count - 1, 0)) +
                         " does not fit: leave out --chunks for a finite map");
    }
}

} // namespace

std::uint32_t parseChunkSize(std::string_view text)
{
    const std::optional<std::uint32_t> size = decimal(text, kMaxChunkSize);
    if (!size || *size == 0) {
        throw UsageError("invalid chunk size " + quoted(text) + ": a whole number from 1 to " +
                         std::to_string(kMaxChunkSize) + " (16 is Tiled's own)");
    }
    return *size;
}

std::uint32_t parseThreads(std::string_view text)
{
    // Zero is refused here because resolveWorld() stores 0 when --threads is not given.
    const std::optional<std::uint32_t> threads = decimal(text, kMaxWorldThreads);
    if (!threads || *threads == 0) {
        throw UsageError("invalid threads " + quoted(text) + ": a whole number from 1 to " +
                         std::to_string(kMaxWorldThreads));
    }
    return *threads;
}

void resolveWorld(const WorldGiven& given, Options& options)
{
    // Without --world the map's world is left untouched, and the first of these options that was
    // given, in the order of the list, is the one named.
    if (!given.world) {
        for (const auto& [option, set] :
             {std::pair{"--terrain", given.terrain}, std::pair{"--island", given.island},
              std::pair{"--at", given.at.has_value()},
              std::pair{"--chunks", given.chunkSize.has_value()},
              std::pair{"--threads", given.threads.has_value()}}) {
            if (set) {
                throw UsageError(std::string(option) + " is for worlds only: add --world");
            }
        }
        return;
    }
    if (given.skip) {
        throw UsageError("--skip is not for --world: a world's cells come from their "
                         "coordinates, not from a sequence; move the window with --at X,Y");
    }
    WorldWindow world;
    // An island is a kind of terrain here, so --island alone turns on both.
    world.terrain = given.terrain || given.island;
    world.island = given.island;
    if (given.at) {
        // The text is split at the first comma: "5,-7" gives 5 and -7. In "1,2,3" the second part
        // is "2,3", which signedDecimal() refuses.
        const std::size_t comma = given.at->find(',');
        const std::optional<std::int64_t> x = comma == std::string_view::npos
                                                  ? std::nullopt
                                                  : signedDecimal(given.at->substr(0, comma));
        const std::optional<std::int64_t> y = comma == std::string_view::npos
                                                  ? std::nullopt
                                                  : signedDecimal(given.at->substr(comma + 1));
        if (!x || !y) {
            throw UsageError("invalid --at " + quoted(*given.at) +
                             ": X,Y, the world's column and row of the first cell, whole numbers "
                             "from " +
                             std::to_string(std::numeric_limits<std::int64_t>::min()) + " to " +
                             std::to_string(std::numeric_limits<std::int64_t>::max()));
        }
        world.x = *x;
        world.y = *y;
        // X runs along the columns, which LENGTH counts, and Y along the rows, which WIDTH counts.
        // This check comes before checkTiledRange(), whose message adds the count to first and
        // relies on the sum fitting in 64 bits.
        checkEnd(world.x, options.map.length, "column", "X", "LENGTH");
        checkEnd(world.y, options.map.width, "row", "Y", "WIDTH");
    }
    if (given.chunkSize) {
        // The format pointer is followed without a test, so the caller must have set it before
        // this call.
        const std::string_view format = options.format->name;
        if (format != "tmx" && format != "tmj") {
            throw UsageError("--chunks is for the tmx and tmj formats only, not " +
                             std::string(format));
        }
        checkTiledRange(world.x, options.map.length, "X");
        checkTiledRange(world.y, options.map.width, "Y");
        world.chunks = *given.chunkSize;
    }
    world.threads = given.threads.value_or(0);
    // A region size of 1 passes, as does kMinTerrainSize or more; only the sizes between them are
    // refused.
    if (world.terrain && options.map.regions > 1 && options.map.regions < kMinTerrainSize) {
        throw UsageError("--regions with --terrain is the size of the largest hills, from " +
                         std::to_string(kMinTerrainSize) + " to " + std::to_string(kMaxRegions));
    }
    // Stored last, so options is unchanged if any check above throws.
    options.map.world = world;
}

} // namespace gridora::cli

// SPDX-License-Identifier: MIT

#include "cli/level_options.h"

#include "cli/decimal.h"
#include "cli/options.h"

#include <optional>
#include <string>

namespace gridora::cli {
namespace {

// Reads the values of the floor, border, fill and rooms options into a MapDescription. Each parser
// checks its whole value before it stores anything, so a refused value leaves the map as it was
// and ends in a UsageError that quotes the text as typed. Numbers go through decimal, which takes
// digits only, so spaces, a plus sign or a second comma are refused.
std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// A tile number: digits with an optional '-'.
std::optional<std::int32_t> tileNumber(std::string_view text)
{
    const bool negative = text.starts_with('-');
    // The limit is one higher for a negative number, as a 32-bit integer reaches from -2147483648
    // to 2147483647.
    const std::optional<std::uint32_t> magnitude = decimal<std::uint32_t>(
        negative ? text.substr(1) : text, negative ? 0x80000000U : 0x7FFFFFFFU);
    if (!magnitude) {
        return std::nullopt;
    }
    // The subtraction is unsigned so that it cannot overflow: 5 becomes 0xFFFFFFFB, which is -5,
    // and 0x80000000 stays itself and becomes the lowest number.
    return negative ? static_cast<std::int32_t>(0U - *magnitude)
                    : static_cast<std::int32_t>(*magnitude);
}

} // namespace

void parseFloor(std::string_view text, MapDescription& map)
{
    const std::optional<std::int32_t> tile = tileNumber(text);
    if (!tile) {
        throw UsageError("invalid floor " + quoted(text) +
                         ": a tile number (a whole number, '-' for a negative one)");
    }
    map.floor = *tile;
}

void parseBorder(std::string_view text, MapDescription& map)
{
    const std::size_t comma = text.find(',');
    // Without a comma, substr takes the whole text and the width stays 1. "2,3" gives tile 2 and
    // width 3, while "2," is refused, as its width is empty.
    const std::optional<std::int32_t> tile = tileNumber(text.substr(0, comma));
    std::optional<std::uint32_t> width = 1;
    if (comma != std::string_view::npos) {
        width = decimal<std::uint32_t>(text.substr(comma + 1), kMaxBorderWidth);
    }
    if (!tile || !width || *width == 0) {
        throw UsageError("invalid border " + quoted(text) +
                         ": a tile number K, or K,N for a ring N cells wide (N from 1)");
    }
    map.border = *tile;
    map.borderWidth = *width;
}

void parseFill(std::string_view text, MapDescription& map)
{
    // 0 is accepted, unlike the width of a border or the side of a room.
    const std::optional<std::uint64_t> below = decimal<std::uint64_t>(text, kMaxFill);
    if (!below) {
        throw UsageError("invalid fill " + quoted(text) + ": a whole number of cells from 0 to " +
                         std::to_string(kMaxFill));
    }
    map.fill = *below;
}

void parseRooms(std::string_view text, MapDescription& map)
{
    const std::size_t comma = text.find(',');
    std::optional<std::uint32_t> min;
    std::optional<std::uint32_t> max;
    // Without a comma both stay empty, and the one check below refuses that as well as a bad
    // number.
    if (comma != std::string_view::npos) {
        min = decimal<std::uint32_t>(text.substr(0, comma), kMaxRoomSide);
        max = decimal<std::uint32_t>(text.substr(comma + 1), kMaxRoomSide);
    }
    if (!min || !max || *min == 0 || *max < *min) {
        throw UsageError("invalid rooms " + quoted(text) +
                         ": MIN,MAX, the sides of a room in cells, 1 <= MIN <= MAX <= " +
                         std::to_string(kMaxRoomSide));
    }
    map.roomsMin = *min;
    map.roomsMax = *max;
}

} // namespace gridora::cli

// SPDX-License-Identifier: MIT

#include "cli/shape_options.h"

#include "cli/decimal.h"
#include "cli/options.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gridora::cli {
namespace {

constexpr std::uint64_t kMaxWeightSum = 0xFFFFFFFFU;

std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

} // namespace

std::vector<std::uint32_t> parseWeights(std::string_view text)
{
    const auto refuse = [&text]() {
        return UsageError("invalid weights " + quoted(text) +
                          ": whole numbers from 0 separated by commas, one for each tile "
                          "kind, at least one above 0, their sum at most 4294967295");
    };
    std::vector<std::uint32_t> weights;
    std::uint64_t sum = 0;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const std::optional<std::uint64_t> weight =
            decimal<std::uint64_t>(text.substr(start, comma - start), kMaxWeightSum);
        if (!weight) {
            throw refuse();
        }
        sum += *weight;
        if (sum > kMaxWeightSum) {
            throw refuse();
        }
        weights.push_back(static_cast<std::uint32_t>(*weight));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    if (sum == 0) {
        throw refuse();
    }
    return weights;
}

std::uint32_t parseSmoothPasses(std::string_view text)
{
    const std::optional<std::uint64_t> passes = decimal<std::uint64_t>(text, kMaxSmoothPasses);
    if (!passes) {
        throw UsageError("invalid smooth " + quoted(text) + ": a whole number from 0 to " +
                         std::to_string(kMaxSmoothPasses));
    }
    return static_cast<std::uint32_t>(*passes);
}

std::uint32_t parseRegionSize(std::string_view text)
{
    const std::optional<std::uint64_t> size = decimal<std::uint64_t>(text, kMaxRegionSize);
    if (!size || *size == 0 || (*size & (*size - 1)) != 0) {
        throw UsageError("invalid regions " + quoted(text) + ": a power of two from 1 to " +
                         std::to_string(kMaxRegionSize) + " (1, 2, 4, 8, ...)");
    }
    return static_cast<std::uint32_t>(*size);
}

void checkShapeFits(const MapShape& shape, std::int32_t tiles)
{
    if (shape.weights.empty()) {
        return;
    }
    if (tiles < 1) {
        throw UsageError("--weights needs TILES of 1 or more, not " + std::to_string(tiles));
    }
    if (shape.weights.size() != static_cast<std::uint32_t>(tiles)) {
        const auto counted = [](std::uint64_t count, std::string_view one, std::string_view many) {
            return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
        };
        throw UsageError("--weights gives " + counted(shape.weights.size(), "weight", "weights") +
                         " for " +
                         counted(static_cast<std::uint64_t>(tiles), "tile kind", "tile kinds") +
                         ": give one weight for each kind");
    }
}

} // namespace gridora::cli

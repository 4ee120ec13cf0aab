// SPDX-License-Identifier: MIT

#include "cli/shape_options.h"

#include "cli/decimal.h"
#include "cli/options.h"
#include "gridora/map_description.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gridora::cli {
namespace {

// Turns the values of three options into checked 32-bit numbers. Each parser reads text through
// decimal() with the option's upper limit, then adds the rules a limit can't express: a sum for
// the weights, a power of two for the region size. A value that breaks a rule ends in a UsageError
// that quotes it.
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
        // The last number has no comma after it: comma is then npos, and substr() cuts the huge
        // count down to the end of the text.
        const std::size_t comma = text.find(',', start);
        const std::optional<std::uint64_t> weight =
            decimal<std::uint64_t>(text.substr(start, comma - start), kMaxWeightSum);
        if (!weight) {
            throw refuse();
        }
        // Each weight and the sum so far are at most kMaxWeightSum, so the 64-bit sum can't wrap
        // before the check below.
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
    const std::optional<std::uint64_t> passes = decimal<std::uint64_t>(text, kMaxSmooth);
    if (!passes) {
        throw UsageError("invalid smooth " + quoted(text) + ": a whole number from 0 to " +
                         std::to_string(kMaxSmooth));
    }
    return static_cast<std::uint32_t>(*passes);
}

std::uint32_t parseRegionSize(std::string_view text)
{
    const std::optional<std::uint64_t> size = decimal<std::uint64_t>(text, kMaxRegions);
    // A power of two has a single bit set, so 8 & 7 is 0 while 12 & 11 is 8. Zero needs its own
    // test, since 0 would pass the bit test.
    if (!size || *size == 0 || (*size & (*size - 1)) != 0) {
        throw UsageError("invalid regions " + quoted(text) + ": a power of two from 1 to " +
                         std::to_string(kMaxRegions) + " (1, 2, 4, 8, ...)");
    }
    return static_cast<std::uint32_t>(*size);
}

} // namespace gridora::cli

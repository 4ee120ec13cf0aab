// SPDX-License-Identifier: MIT

#include "core/row_format.h"

#include "core/draw_rule.h"

#include <algorithm>
#include <array>

namespace gridora {

void RowFormat::rows(std::span<const std::uint32_t> words, std::size_t rowCount,
                     std::int32_t factor)
{
    const std::size_t length = words.size() / rowCount;
    for (std::size_t row = 0; row < rowCount; ++row) {
        if (length > 0) {
            this->words(words.subspan(row * length, length), factor);
        }
        endRow();
    }
}

void RowFormat::words(std::span<const std::uint32_t> words, std::int32_t factor)
{
    // A quarter of a run at a time, so that the words, the numbers and a
    // format's tables stay in the first-level cache together.
    std::array<std::int32_t, kMaxRun / 4> values{};
    while (!words.empty()) {
        const std::size_t count = std::min(words.size(), values.size());
        scaleWords(values.data(), words.data(), count, factor);
        cells({values.data(), count});
        words = words.subspan(count);
    }
}

} // namespace gridora

// SPDX-License-Identifier: MIT

#include "generator/separated_cells.h"

#include "generator/cell_format.h"

#include <array>

namespace gridora {

void appendSeparatedCells(LargeBlockWriter& out, std::span<const std::int32_t> values,
                          std::int32_t offset, bool& atStart)
{
    // Formatted a run at a time, each run appended whole.
    std::array<char, std::size_t{16} * 1024> text{};
    std::size_t i = 0;
    while (i < values.size()) {
        char* p = text.data();
        char* const last = text.data() + text.size() - (kMaxCellChars + 1);
        for (; i < values.size() && p <= last; ++i) {
            if (!atStart) {
                *p++ = ',';
            }
            atStart = false;
            p = formatCell(p, values[i] + offset);
        }
        out.append({text.data(), static_cast<std::size_t>(p - text.data())});
    }
}

} // namespace gridora

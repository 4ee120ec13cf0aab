// SPDX-License-Identifier: MIT

#include "core/row_stream.h"

#include "core/draw_rule.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace gridora {
namespace {

constexpr std::size_t kRun = RowFormat::kMaxRun;

// One run of the draw's cells for the format: as words, or as tile numbers
// in bytes where the format takes them so, drawn and scaled in one pass.
class DrawnRun {
public:
    DrawnRun(RowFormat& format, TileDraw& draw, std::int32_t factor)
        : m_format(format), m_draw(draw), m_factor(factor),
          m_asKinds(factor >= 0 && static_cast<std::uint32_t>(factor) <= TileDraw::kMaxKindFactor &&
                    format.takesKinds(factor))
    {
    }

    void draw(std::size_t count)
    {
        if (m_asKinds) {
            m_draw.fillKinds({m_kinds.data(), count}, static_cast<std::uint32_t>(m_factor));
        } else {
            m_draw.fill({m_words.data(), count});
        }
    }

    // rowCount whole rows of length cells from the run's row first on.
    void giveRows(std::size_t first, std::size_t rowCount, std::size_t length)
    {
        if (!m_asKinds) {
            m_format.rows({m_words.data() + first * length, rowCount * length}, rowCount, m_factor);
            return;
        }
        for (std::size_t row = first; row < first + rowCount; ++row) {
            if (length > 0) {
                m_format.kinds({m_kinds.data() + row * length, length});
            }
            m_format.endRow();
        }
    }

    // The first count cells of the run, a piece of a longer row.
    void givePiece(std::size_t count)
    {
        if (m_asKinds) {
            m_format.kinds({m_kinds.data(), count});
        } else {
            m_format.words({m_words.data(), count}, m_factor);
        }
    }

private:
    RowFormat& m_format;
    TileDraw& m_draw;
    const std::int32_t m_factor;
    const bool m_asKinds;
    std::array<std::uint8_t, kRun> m_kinds{};
    std::array<std::uint32_t, kRun> m_words{};
};

} // namespace

std::uint64_t cellsOf(std::int32_t rows, std::int32_t columns) noexcept
{
    if (rows < 1 || columns < 1) {
        return 0;
    }
    return std::uint64_t{static_cast<std::uint32_t>(rows)} * static_cast<std::uint32_t>(columns);
}

void streamRows(RowFormat& format, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                TileDraw& draw, ProgressMeter* progress)
{
    format.begin();
    const auto length = static_cast<std::size_t>(std::max(columns, 0));
    const std::uint32_t repeats = format.repeats();
    DrawnRun run(format, draw, drawFactor(tiles));
    if (length <= kRun) {
        // As many whole rows a run as fit.
        const auto rowsPerRun = static_cast<std::int64_t>(length == 0 ? kRun : kRun / length);
        for (std::int32_t row = 0; row < rows;) {
            const auto count =
                static_cast<std::size_t>(std::min<std::int64_t>(rowsPerRun, rows - row));
            run.draw(count * length);
            if (repeats == 1) {
                run.giveRows(0, count, length);
            } else {
                for (std::size_t i = 0; i < count; ++i) {
                    for (std::uint32_t again = 0; again < repeats; ++again) {
                        run.giveRows(i, 1, length);
                    }
                }
            }
            row += static_cast<std::int32_t>(count);
            if (progress != nullptr) {
                progress->advance(count * length);
            }
        }
    } else {
        for (std::int32_t row = 0; row < rows; ++row) {
            std::optional<TileDraw> rowStart;
            if (repeats > 1) {
                rowStart = draw;
            }
            for (std::uint32_t again = 0; again < repeats; ++again) {
                if (again > 0) {
                    draw = *rowStart;
                }
                // The cells are counted once, as the last pass goes through them.
                const bool counted = progress != nullptr && again + 1 == repeats;
                for (std::size_t left = length; left > 0;) {
                    const std::size_t count = std::min(left, kRun);
                    run.draw(count);
                    run.givePiece(count);
                    left -= count;
                    if (counted) {
                        progress->advance(count);
                    }
                }
                format.endRow();
            }
        }
    }
    format.end();
}

} // namespace gridora

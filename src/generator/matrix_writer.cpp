#include "matrix_writer.h"

#include "cell_format.h"
#include "draw_rule.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>

namespace gridora {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kWordBatch = 256;

// Words drawn ahead in batches, but never beyond the cells still to come, so
// the tile draw ends exactly one word per cell further on.
class WordBatch {
public:
    WordBatch(TileDraw& draw, std::uint64_t cells) : m_draw(draw), m_cellsLeft(cells) {}

    // The words drawn and not yet used; refilled when empty.
    [[nodiscard]] std::span<const std::uint32_t> available()
    {
        if (m_next == m_end) {
            const auto count =
                static_cast<std::size_t>(std::min<std::uint64_t>(m_cellsLeft, kWordBatch));
            m_draw.fill({m_words.data(), count});
            m_cellsLeft -= count;
            m_next = 0;
            m_end = count;
        }
        return {m_words.data() + m_next, m_end - m_next};
    }

    void use(std::size_t count) noexcept { m_next += count; }

private:
    TileDraw& m_draw;
    std::uint64_t m_cellsLeft;
    std::array<std::uint32_t, kWordBatch> m_words{};
    std::size_t m_next = 0;
    std::size_t m_end = 0;
};

// Factors 0 to 10 give single digits: the cells go straight into the block.
void writeDigitRows(BlockWriter& out, std::int32_t rows, std::int32_t columns, std::int32_t factor,
                    WordBatch& words)
{
    for (std::int32_t row = 0; row < rows; ++row) {
        auto left = static_cast<std::size_t>(std::max(columns, 0));
        while (left > 0) {
            const std::span<const std::uint32_t> drawn = words.available();
            const std::span<char> room = out.room();
            const std::size_t count = std::min({left, drawn.size(), room.size()});
            formatDigitCells(room.data(), drawn.data(), count, factor);
            out.commit(count);
            words.use(count);
            left -= count;
        }
        out.append(kLineEnd);
    }
}

void appendCell(BlockWriter& out, std::int32_t value)
{
    const std::span<char> room = out.room();
    if (room.size() >= kMaxCellChars) {
        out.commit(static_cast<std::size_t>(formatCell(room.data(), value) - room.data()));
        return;
    }
    std::array<char, kMaxCellChars> text{};
    const char* end = formatCell(text.data(), value);
    out.append({text.data(), static_cast<std::size_t>(end - text.data())});
}

void writeNumberRows(BlockWriter& out, std::int32_t rows, std::int32_t columns, std::int32_t factor,
                     WordBatch& words)
{
    for (std::int32_t row = 0; row < rows; ++row) {
        auto left = static_cast<std::size_t>(std::max(columns, 0));
        while (left > 0) {
            const std::span<const std::uint32_t> drawn = words.available();
            const std::size_t count = std::min(left, drawn.size());
            for (std::size_t i = 0; i < count; ++i) {
                appendCell(out, scaleWord(factor, drawn[i]));
            }
            words.use(count);
            left -= count;
        }
        out.append(kLineEnd);
    }
}

} // namespace

void writeMatrix(BlockWriter& out, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                 TileDraw& draw)
{
    if (rows < 1) {
        return;
    }
    const auto cells =
        static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(std::max(columns, 0));
    WordBatch words(draw, cells);
    const std::int32_t factor = drawFactor(tiles);
    if (factor >= 0 && factor <= 10) {
        writeDigitRows(out, rows, columns, factor, words);
    } else {
        writeNumberRows(out, rows, columns, factor, words);
    }
}

} // namespace gridora

// SPDX-License-Identifier: MIT

#include "generator/matrix_writer.h"

#include "generator/cell_format.h"
#include "generator/cell_texts.h"
#include "generator/draw_rule.h"
#include "generator/tile_kinds.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>

namespace gridora {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kWordBatch = 256;
// Below this many cells a line is cheaper written whole than through the kernel.
constexpr std::int32_t kShortLine = 16;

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
                    WordBatch& words, ProgressMeter* progress)
{
    const auto length = static_cast<std::size_t>(std::max(columns, 0));
    for (std::int32_t row = 0; row < rows; ++row) {
        std::size_t left = length;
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
        if (progress != nullptr) {
            progress->advance(length);
        }
    }
}

// Lines of a few digits each: whole lines at a time, without the block
// kernel's call per line.
void writeShortDigitRows(BlockWriter& out, std::int32_t rows, std::size_t length,
                         std::int32_t factor, WordBatch& words, ProgressMeter* progress)
{
    const auto unsignedFactor = static_cast<std::uint32_t>(factor);
    const std::size_t lineBytes = length + kLineEnd.size();
    for (std::int32_t row = 0; row < rows; ++row) {
        std::span<const std::uint32_t> drawn = words.available();
        const std::span<char> room = out.room();
        if (drawn.size() < length || room.size() < lineBytes) {
            writeDigitRows(out, 1, static_cast<std::int32_t>(length), factor, words, progress);
            continue;
        }
        char* p = room.data();
        for (std::size_t i = 0; i < length; ++i) {
            p[i] = digitCell(unsignedFactor, drawn[i]);
        }
        std::memcpy(p + length, kLineEnd.data(), kLineEnd.size());
        out.commit(lineBytes);
        words.use(length);
        if (progress != nullptr) {
            progress->advance(length);
        }
    }
}

// The free part of the current block, filled through a local pointer: stores
// through char* could alias the writer's own count, so the count is brought
// up to date only when the run ends.
class BlockRun {
public:
    explicit BlockRun(BlockWriter& out) : m_out(out) { reopen(); }
    BlockRun(const BlockRun&) = delete;
    BlockRun& operator=(const BlockRun&) = delete;
    ~BlockRun() { close(); }

    // The cells of the words; near a block's end a cell's text is split
    // across the boundary.
    void appendCells(std::span<const std::uint32_t> words, std::int32_t factor)
    {
        while (!words.empty()) {
            std::size_t used = 0;
            m_next = formatNumberCells(m_next, m_end, words.data(), words.size(), factor, used);
            words = words.subspan(used);
            if (!words.empty()) {
                std::array<char, kMaxCellChars> text{};
                const char* textEnd = formatCell(text.data(), scaleWord(factor, words.front()));
                appendSplit({text.data(), static_cast<std::size_t>(textEnd - text.data())});
                words = words.subspan(1);
            }
        }
    }

    // The looked-up texts of the tile numbers, whose kinds count from lowest;
    // a text that does not fit the block whole is split across the boundary.
    void appendLookedUp(std::span<const std::int32_t> values, std::int32_t lowest,
                        const CellTexts& texts)
    {
        for (const std::int32_t value : values) {
            const auto kind = static_cast<std::uint32_t>(value - lowest);
            if (m_end - m_next < static_cast<std::ptrdiff_t>(CellTexts::kSlot)) {
                appendSplit({texts.slot(kind), texts.length(kind)});
                continue;
            }
            m_next = CellTexts::copySlot(m_next, texts.slot(kind));
        }
    }

    void appendSplit(std::string_view bytes)
    {
        close();
        m_out.append(bytes);
        reopen();
    }

private:
    void reopen()
    {
        const std::span<char> room = m_out.room();
        m_begin = room.data();
        m_next = m_begin;
        m_end = m_begin + room.size();
    }

    void close()
    {
        m_out.commit(static_cast<std::size_t>(m_next - m_begin));
        m_begin = m_next;
    }

    BlockWriter& m_out;
    char* m_begin = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
};

void writeNumberRows(BlockWriter& out, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                     WordBatch& words, ProgressMeter* progress)
{
    const std::int32_t factor = drawFactor(tiles);
    const TileKinds kinds = tileKindsOf(tiles);
    // Where the kinds are few their texts are looked up, not formatted.
    const CellTexts texts(kinds, 0, "");
    std::array<std::int32_t, kWordBatch> values{};
    const auto length = static_cast<std::size_t>(std::max(columns, 0));
    BlockRun run(out);
    for (std::int32_t row = 0; row < rows; ++row) {
        std::size_t left = length;
        while (left > 0) {
            const std::span<const std::uint32_t> drawn = words.available();
            const std::size_t count = std::min({left, drawn.size(), values.size()});
            if (texts.available()) {
                scaleWords(values.data(), drawn.data(), count, factor);
                run.appendLookedUp({values.data(), count}, kinds.lowest, texts);
            } else {
                run.appendCells(drawn.first(count), factor);
            }
            words.use(count);
            left -= count;
        }
        run.appendSplit(kLineEnd);
        if (progress != nullptr) {
            progress->advance(length);
        }
    }
}

} // namespace

void writeMatrix(BlockWriter& out, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                 TileDraw& draw, ProgressMeter* progress)
{
    if (rows < 1) {
        return;
    }
    const auto cells =
        static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(std::max(columns, 0));
    WordBatch words(draw, cells);
    const std::int32_t factor = drawFactor(tiles);
    if (factor >= 0 && factor <= 10) {
        if (columns < kShortLine) {
            writeShortDigitRows(out, rows, static_cast<std::size_t>(std::max(columns, 0)), factor,
                                words, progress);
        } else {
            writeDigitRows(out, rows, columns, factor, words, progress);
        }
    } else {
        writeNumberRows(out, rows, columns, tiles, words, progress);
    }
}

} // namespace gridora

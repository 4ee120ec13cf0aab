// SPDX-License-Identifier: MIT

#include "matrix/matrix_text.h"

#include "core/draw_rule.h"
#include "core/shaped_rows.h"
#include "matrix/cell_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace gridora {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Below this many cells a line is cheaper written whole than through the kernel.
constexpr std::size_t kShortLine = 16;

[[nodiscard]] bool isDigitFactor(std::int32_t factor)
{
    return factor >= 0 && factor <= 10;
}

// The free part of the buffer, filled through a local pointer: stores
// through char* could alias the buffer's own count, so the count is brought
// up to date only when the run ends. A cell that does not fit whole is split
// across the buffer's end.
class BufferRun {
public:
    explicit BufferRun(WriteBuffer& out) : m_out(out) { reopen(); }
    BufferRun(const BufferRun&) = delete;
    BufferRun& operator=(const BufferRun&) = delete;
    ~BufferRun() { close(); }

    void appendLookedUp(std::span<const std::int32_t> values, TileKinds kinds,
                        const CellTexts& table)
    {
        // A local copy stays in registers across the stores.
        const CellTexts::Lookup texts = table.lookup();
        const std::size_t fourBytes = 4 * table.longestCell();
        const std::size_t count = values.size();
        const auto kindAt = [&](std::size_t i) { return kinds.indexOf(values[i]); };
        for (std::size_t i = 0; i < count;) {
            // Four at a time as far as they surely fit, then one cell, which
            // may cross the buffer's end.
            const auto room = static_cast<std::size_t>(m_end - m_next);
            const std::size_t fours =
                room < CellTexts::kRoom
                    ? 0
                    : std::min((count - i) / 4, (room - CellTexts::kRoom) / fourBytes);
            for (const std::size_t end = i + 4 * fours; i < end; i += 4) {
                m_next = texts.copyFour(m_next,
                                        {kindAt(i), kindAt(i + 1), kindAt(i + 2), kindAt(i + 3)});
            }
            if (i == count) {
                break;
            }
            const std::uint32_t kind = kindAt(i++);
            if (m_end - m_next < static_cast<std::ptrdiff_t>(CellTexts::kRoom)) {
                appendSplit(texts.text(kind));
                continue;
            }
            m_next = texts.copy(m_next, kind);
        }
    }

    void appendFormatted(std::span<const std::int32_t> values)
    {
        for (const std::int32_t value : values) {
            if (m_end - m_next < static_cast<std::ptrdiff_t>(kMaxCellChars)) {
                std::array<char, kMaxCellChars> text{};
                const char* const end = formatCell(text.data(), value);
                appendSplit({text.data(), static_cast<std::size_t>(end - text.data())});
                continue;
            }
            m_next = formatCell(m_next, value);
        }
    }

private:
    void appendSplit(std::string_view bytes)
    {
        close();
        m_out.append(bytes);
        reopen();
    }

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

    WriteBuffer& m_out;
    char* m_begin = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
};

} // namespace

MatrixText::MatrixText(WriteBuffer& out, std::int32_t tiles)
    : m_out(out), m_digits(isDigitFactor(drawFactor(tiles))), m_kinds(tileKindsOf(tiles)),
      m_texts(m_kinds, 0)
{
}

void MatrixText::rows(std::span<const std::uint32_t> words, std::size_t rowCount,
                      std::int32_t factor)
{
    const std::size_t length = words.size() / rowCount;
    if (!m_digits || length >= kShortLine) {
        RowFormat::rows(words, rowCount, factor);
        return;
    }
    // Lines of a few digits each: whole lines at a time, without the
    // kernel's call per line.
    const auto unsignedFactor = static_cast<std::uint32_t>(factor);
    const std::size_t lineBytes = length + kLineEnd.size();
    for (std::size_t row = 0; row < rowCount; ++row) {
        const std::span<const std::uint32_t> line = words.subspan(row * length, length);
        const std::span<char> room = m_out.room();
        if (room.size() < lineBytes) {
            this->words(line, factor);
            endRow();
            continue;
        }
        char* const p = room.data();
        for (std::size_t i = 0; i < length; ++i) {
            p[i] = digitCell(unsignedFactor, line[i]);
        }
        std::memcpy(p + length, kLineEnd.data(), kLineEnd.size());
        m_out.commit(lineBytes);
    }
}

void MatrixText::words(std::span<const std::uint32_t> words, std::int32_t factor)
{
    if (!m_digits) {
        RowFormat::words(words, factor);
        return;
    }
    while (!words.empty()) {
        const std::span<char> room = m_out.room();
        const std::size_t count = std::min(words.size(), room.size());
        formatDigitCells(room.data(), words.data(), count, factor);
        m_out.commit(count);
        words = words.subspan(count);
    }
}

void MatrixText::cells(std::span<const std::int32_t> values)
{
    BufferRun run(m_out);
    if (m_texts.available()) {
        run.appendLookedUp(values, m_kinds, m_texts);
    } else {
        run.appendFormatted(values);
    }
}

void MatrixText::endRow()
{
    m_out.append(kLineEnd);
}

void writeMatrix(WriteBuffer& out, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                 TileDraw& draw, ProgressMeter* progress, const MapShape& shape,
                 LevelReport* levelReport)
{
    MatrixText text(out, tiles);
    streamShapedRows(text, rows, columns, tiles, shape, draw, progress, levelReport);
}

} // namespace gridora

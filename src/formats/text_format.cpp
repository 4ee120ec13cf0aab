// SPDX-License-Identifier: MIT

#include "formats/text_format.h"

#include "formats/level_points_file.h"
#include "formats/map_format.h"
#include "formats/map_size.h"
#include "io/map_output.h"

#include "core/shaped_rows.h"
#include "formats/digits.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace gridora {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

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

    template <typename Kind>
    void appendLookedUp(std::span<const Kind> kinds, const CellTexts& table)
    {
        // A local copy stays in registers across the stores.
        const CellTexts::Lookup texts = table.lookup();
        const std::size_t fourBytes = 4 * table.longestCell();
        const std::size_t count = kinds.size();
        const auto kindAt = [&](std::size_t i) { return std::uint32_t{kinds[i]}; };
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

    template <typename Kind> void appendFormatted(std::span<const Kind> kinds, std::int32_t lowest)
    {
        for (const Kind kind : kinds) {
            const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(lowest) + kind);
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
    : m_out(out), m_kinds(tileKindsOf(tiles)), m_digits(m_kinds.lowest == 0 && m_kinds.count <= 10),
      m_texts(m_kinds, 0)
{
}

void MatrixText::kinds(KindRun run)
{
    std::visit([this](auto kinds) { append(kinds); }, run.kinds);
}

template <typename Kind> void MatrixText::append(std::span<const Kind> kinds)
{
    if (m_digits) {
        // One character a cell, straight into the buffer.
        while (!kinds.empty()) {
            const std::span<char> room = m_out.room();
            const std::size_t count = std::min(kinds.size(), room.size());
            for (std::size_t i = 0; i < count; ++i) {
                room[i] = static_cast<char>('0' + kinds[i]);
            }
            m_out.commit(count);
            kinds = kinds.subspan(count);
        }
        return;
    }
    BufferRun run(m_out);
    if (m_texts.available()) {
        run.appendLookedUp(kinds, m_texts);
    } else {
        run.appendFormatted(kinds, m_kinds.lowest);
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

namespace {

// The window's text, in the same 256-byte writes and through the same file
// layer as a click, on the same one thread: the writes far outweigh the work.
// They go out 256 at a time, back to back, so that the work runs between
// system calls in long stretches rather than one write's worth at a time.
constexpr std::size_t kTextWritesPerBuffer = 256;

void writeText(const MapRequest& request, TileDraw& draw, ProgressMeter* progress)
{
    const Buffering buffering{MatrixText::kFlushSize, kTextWritesPerBuffer};
    writeRequestOutput(request, buffering, [&](WriteBuffer& out) {
        LevelReport level;
        writeMatrix(out, request.rows, request.columns, request.tiles, draw, progress,
                    request.shape, &level);
        if (request.destination == nullptr) {
            writeLevelPointsBeside(request.output, level);
        }
        if (request.levelReport != nullptr) {
            *request.levelReport = level;
        }
    });
}

// Cells back to back, CR LF after each line.
std::uint64_t textSize(const MapRequest& request)
{
    return gridBytes(request.rows, request.columns, widestCell(tileKindsOf(request.tiles), 0), 0,
                     2);
}

} // namespace

extern const MapFormat kTextFormat;
const MapFormat kTextFormat{"text", "matrix.txt", true, false, refuseNothing, textSize, writeText};

} // namespace gridora

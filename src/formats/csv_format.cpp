// SPDX-License-Identifier: MIT

#include "formats/map_format.h"
#include "formats/map_size.h"
#include "formats/separated_cells.h"
#include "matrix/cell_format.h"

#include <algorithm>
#include <array>

namespace gridora {
namespace {

constexpr std::string_view kRowEnd = "\r\n";

// Cells separated by commas, one line per row, CRLF line ends (RFC 4180).
class CsvFormat final : public RowFormat {
public:
    CsvFormat(WriteBuffer& out, const MapRequest& request)
        : m_out(out), m_digitsOnly(isDigitBound(request.tiles)),
          m_cells(tileKindsOf(request.tiles), 0)
    {
    }

    void words(std::span<const std::uint32_t> words, std::int32_t factor) override
    {
        if (m_digitsOnly) {
            digitCells(words, factor);
        } else {
            RowFormat::words(words, factor);
        }
    }

    void cells(std::span<const std::int32_t> values) override
    {
        m_cells.append(m_out, values, m_rowStart);
    }

    void endRow() override
    {
        m_out.append(kRowEnd);
        m_rowStart = true;
    }

private:
    // Bounds from -1 to 10 give one digit per cell, with no sign.
    static bool isDigitBound(std::int32_t tiles) { return tiles >= -1 && tiles <= 10; }

    // One digit and its comma per cell, written two bytes at a time.
    void digitCells(std::span<const std::uint32_t> words, std::int32_t factor)
    {
        while (!words.empty()) {
            const std::size_t count = std::min(words.size(), m_text.size() / 2);
            formatSeparatedDigitCells(m_text.data(), words.data(), count, factor);
            // The comma before a row's first cell is not written.
            const std::size_t skip = m_rowStart ? 1 : 0;
            m_rowStart = false;
            m_out.append({m_text.data() + skip, 2 * count - skip});
            words = words.subspan(count);
        }
    }

    WriteBuffer& m_out;
    bool m_digitsOnly;
    SeparatedCells m_cells;
    std::array<char, 2 * kMaxRun> m_text{};
    bool m_rowStart = true;
};

std::uint64_t csvSize(const MapRequest& request)
{
    return gridBytes(request.rows, request.columns, widestCell(tileKindsOf(request.tiles), 0), 1,
                     kRowEnd.size());
}

} // namespace

extern const MapFormat kCsvFormat;
const MapFormat kCsvFormat{
    "csv", "matrix.csv", true, false, refuseNothing, csvSize, writeRowFormat<CsvFormat>};

} // namespace gridora

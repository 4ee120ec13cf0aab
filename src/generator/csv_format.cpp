// SPDX-License-Identifier: MIT

#include "generator/map_format.h"
#include "generator/separated_cells.h"

#include <algorithm>
#include <array>

namespace gridora {
namespace {

constexpr std::string_view kRowEnd = "\r\n";

// Cells separated by commas, one line per row, CRLF line ends (RFC 4180).
class CsvFormat final : public RowFormat {
public:
    CsvFormat(LargeBlockWriter& out, const MapRequest& request)
        : m_out(out), m_digitsOnly(isDigitBound(request.tiles)),
          m_cells(tileKindsOf(request.tiles), 0)
    {
    }

    void cells(std::span<const std::int32_t> values) override
    {
        if (m_digitsOnly) {
            digitCells(values);
            return;
        }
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
    void digitCells(std::span<const std::int32_t> values)
    {
        constexpr std::size_t kCellsPerRun = 4096;
        while (!values.empty()) {
            const std::size_t count = std::min(values.size(), kCellsPerRun);
            char* p = m_text.data();
            for (std::size_t i = 0; i < count; ++i) {
                p[2 * i] = ',';
                p[2 * i + 1] = static_cast<char>('0' + values[i]);
            }
            // The comma before a row's first cell is not written.
            const std::size_t skip = m_rowStart ? 1 : 0;
            m_rowStart = false;
            m_out.append({p + skip, 2 * count - skip});
            values = values.subspan(count);
        }
    }

    LargeBlockWriter& m_out;
    bool m_digitsOnly;
    SeparatedCells m_cells;
    std::array<char, std::size_t{16} * 1024> m_text{};
    bool m_rowStart = true;
};

} // namespace

extern const MapFormat kCsvFormat;
const MapFormat kCsvFormat{"csv", "matrix.csv",  true,
                           false, refuseNothing, writeRowFormat<CsvFormat>};

} // namespace gridora

// SPDX-License-Identifier: MIT

#include "formats/map_format.h"
#include "formats/map_size.h"
#include "formats/separated_cells.h"

namespace gridora {
namespace {

// Writes a map as comma-separated lines: kinds() passes each run of cells on to m_cells, and
// endRow() ends the line and sets m_rowStart again for the next row.
constexpr std::string_view kRowEnd = "\r\n";

// Cells separated by commas, one line per row, CRLF line ends (RFC 4180).
class CsvFormat final : public RowFormat {
public:
    CsvFormat(WriteBuffer& out, const MapRequest& request)
        : m_out(out), m_cells(tileKindsOf(request.tiles), 0)
    {
    }

    void kinds(KindRun run) override { m_cells.append(m_out, run, m_rowStart); }

    void endRow() override
    {
        m_out.append(kRowEnd);
        m_rowStart = true;
    }

private:
    WriteBuffer& m_out;
    SeparatedCells m_cells;
    bool m_rowStart = true;
};

// Three cells at most 2 characters wide make a line of 6 + 2 commas + 2 for CRLF = 10 bytes, so
// two rows give 20.
std::uint64_t csvSize(const MapRequest& request)
{
    return gridBytes(request.rows, request.columns, widestCell(tileKindsOf(request.tiles), 0), 1,
                     kRowEnd.size());
}

} // namespace

// Without this declaration the const would have internal linkage, and map_formats.cpp could not
// link to it.
extern const MapFormat kCsvFormat;
const MapFormat kCsvFormat{
    "csv", "matrix.csv", true, false, refuseNothing, csvSize, writeRowFormat<CsvFormat>};

} // namespace gridora

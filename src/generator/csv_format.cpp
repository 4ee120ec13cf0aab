#include "generator/cell_format.h"
#include "generator/map_format.h"

#include <array>

namespace gridora {
namespace {

constexpr std::string_view kRowEnd = "\r\n";

// Cells separated by commas, one line per row, CRLF line ends (RFC 4180).
class CsvFormat final : public RowFormat {
public:
    CsvFormat(LargeBlockWriter& out, const MapRequest& /*request*/) : m_out(out) {}

    void cells(std::span<const std::int32_t> values) override
    {
        // Formatted a run at a time, each run appended whole.
        std::size_t i = 0;
        while (i < values.size()) {
            char* p = m_text.data();
            char* const last = m_text.data() + m_text.size() - (kMaxCellChars + 1);
            for (; i < values.size() && p <= last; ++i) {
                if (!m_rowStart) {
                    *p++ = ',';
                }
                m_rowStart = false;
                p = formatCell(p, values[i]);
            }
            m_out.append({m_text.data(), static_cast<std::size_t>(p - m_text.data())});
        }
    }

    void endRow() override
    {
        m_out.append(kRowEnd);
        m_rowStart = true;
    }

private:
    LargeBlockWriter& m_out;
    std::array<char, 16 * 1024> m_text{};
    bool m_rowStart = true;
};

} // namespace

extern const MapFormat kCsvFormat;
const MapFormat kCsvFormat{"csv",        "matrix.csv", true, false, refuseNothing,
                           writeRowFormat<CsvFormat>};

} // namespace gridora

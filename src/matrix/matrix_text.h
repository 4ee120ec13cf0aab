// SPDX-License-Identifier: MIT

#pragma once

#include "core/map_shape.h"
#include "core/progress_meter.h"
#include "core/row_format.h"
#include "core/tile_draw.h"
#include "core/tile_kinds.h"
#include "io/write_buffer.h"
#include "matrix/cell_texts.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace gridora {

// The matrix text as a row format: cells back to back in decimal, each row
// ended by CR LF, into a write buffer.
class MatrixText final : public RowFormat {
public:
    // The window's write buffer: the text goes out in writes of this size.
    static constexpr std::size_t kFlushSize = 256;

    MatrixText(WriteBuffer& out, std::int32_t tiles);

    void rows(std::span<const std::uint32_t> words, std::size_t rowCount,
              std::int32_t factor) override;
    void words(std::span<const std::uint32_t> words, std::int32_t factor) override;
    void cells(std::span<const std::int32_t> values) override;
    void endRow() override;

private:
    WriteBuffer& m_out;
    // Factors 0 to 10 give single digits, which go straight into the buffer.
    bool m_digits;
    TileKinds m_kinds;
    // Where the kinds are few their texts are looked up, not formatted.
    CellTexts m_texts;
};

// The matrix text: rows lines of columns cells drawn with the bound tiles, in
// row-major order. Nothing is written for rows < 1; lines are empty for
// columns < 1. A progress meter, where given, is told as rows are done. The
// window's map is the plain shape.
void writeMatrix(WriteBuffer& out, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                 TileDraw& draw, ProgressMeter* progress = nullptr, const MapShape& shape = {},
                 LevelReport* levelReport = nullptr);

} // namespace gridora

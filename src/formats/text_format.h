// SPDX-License-Identifier: MIT

#pragma once

#include "core/map_shape.h"
#include "core/progress_meter.h"
#include "core/row_format.h"
#include "core/tile_draw.h"
#include "core/tile_kinds.h"
#include "formats/digits.h"
#include "io/write_buffer.h"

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

    void kinds(KindRun run) override;
    void endRow() override;

private:
    template <typename Kind> void append(std::span<const Kind> kinds);

    WriteBuffer& m_out;
    TileKinds m_kinds;
    // Kinds 0 to 9 from 0 are single digits, which go straight into the buffer.
    bool m_digits;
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

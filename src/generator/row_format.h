// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <span>

namespace gridora {

// A map format fed with the draw's cells, row by row, in row-major order:
// begin(), then for each row its cells in one or more runs and endRow(),
// then end(). Each format turns them into its own bytes.
class RowFormat {
public:
    RowFormat() = default;
    RowFormat(const RowFormat&) = delete;
    RowFormat& operator=(const RowFormat&) = delete;
    virtual ~RowFormat() = default;

    virtual void begin() {}
    virtual void cells(std::span<const std::int32_t> values) = 0;
    virtual void endRow() {}
    virtual void end() {}
};

} // namespace gridora

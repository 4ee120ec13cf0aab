// SPDX-License-Identifier: MIT

#pragma once

#include "formats/kind_palette.h"
#include "io/write_buffer.h"

#include <array>
#include <cstdint>
#include <exception>
#include <span>

namespace gridora {

// A PNG picture of plain squares, such as a tileset, written row by row
// through libpng's zlib at its usual settings: 8-bit indices into a palette
// of up to 256 colours, or 8-bit RGB where palette is empty.
class PngWriter {
public:
    PngWriter(WriteBuffer& out, std::uint32_t width, std::uint32_t height,
              std::span<const Rgb> palette);
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    ~PngWriter() = default;

    // One row: width bytes of indices, or width RGB triples.
    void writeRow(std::span<const std::uint8_t> row);

    // Ends the picture; the bytes are then in the block writer.
    void finish();

private:
    friend struct PngCallbacks;

    // Runs a step of libpng's; where libpng gave up, throws what made it.
    template <typename Step> void run(const Step& step);

    // libpng's two structures, released however construction ends.
    struct Handles {
        Handles() = default;
        Handles(const Handles&) = delete;
        Handles& operator=(const Handles&) = delete;
        ~Handles();
        void* png = nullptr;
        void* info = nullptr;
    };

    WriteBuffer& m_out;
    Handles m_handles;
    // Why libpng gave up: a failed block write, or libpng's own message.
    std::exception_ptr m_writeFailure;
    std::array<char, 256> m_message{};
};

} // namespace gridora

// SPDX-License-Identifier: MIT

#include "gridora/sequence.h"

#include "core/tile_draw.h"
#include "formats/text_format.h"
#include "io/output.h"
#include "io/write_buffer.h"
#include "lib/description.h"

namespace gridora {

// Keeps one draw alive across several text maps: writeText() hands the same m_draw to
// writeMatrix() at each call instead of seeding a new one.
class Sequence::Draw final : public TileDraw {
public:
    using TileDraw::TileDraw;
};

Sequence::Sequence(std::uint32_t seed) : m_draw(std::make_unique<Draw>(seed)) {}

// Copies the draw itself, not the pointer, so that the copy and the original go on separately from
// the same point.
Sequence::Sequence(const Sequence& other) : m_draw(std::make_unique<Draw>(*other.m_draw)) {}

Sequence& Sequence::operator=(const Sequence& other)
{
    if (this != &other) {
        m_draw = std::make_unique<Draw>(*other.m_draw);
    }
    return *this;
}

Sequence::Sequence(Sequence&& other) noexcept = default;
Sequence& Sequence::operator=(Sequence&& other) noexcept = default;
Sequence::~Sequence() = default;

void Sequence::writeText(std::string_view path, std::int32_t width, std::int32_t length,
                         std::int32_t tiles)
{
    translatingFailures([&] {
        const std::unique_ptr<Output> output = openOutput(path);
        // One window's buffer, each write going out as soon as it is full.
        WriteBuffer out(*output, MatrixText::kFlushSize);
        writeMatrix(out, width, length, tiles, *m_draw);
        // The buffer's last, partly filled piece has to go out before the output is closed.
        out.finish();
        output->close();
    });
}

} // namespace gridora

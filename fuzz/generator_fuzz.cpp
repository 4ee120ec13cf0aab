// SPDX-License-Identifier: MIT

// The whole generator, driven by three fuzzed field texts (separated by
// newlines) into matrix.txt in a temporary folder: it either refuses a field
// with the conversion's message and touches no file, or writes exactly what
// the straightforward reference writes.

#include "app/generation.h"
#include "core/failures.h"
#include "core/tile_draw.h"
#include "core/to_integer.h"
#include "formats/text_format.h"
#include "io/write_buffer.h"
#include "support/reference_matrix.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Keeps each run small: larger maps add time, not new paths.
constexpr std::int64_t kMaxCells = 20000;
constexpr std::int64_t kMaxRows = 20000;

class Collector final : public gridora::BlockSink {
public:
    void writeBlock(std::span<const char> block) override
    {
        bytes.append(block.data(), block.size());
    }
    std::string bytes;
};

std::string readMatrix()
{
    std::ifstream in("matrix.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void enterScratchFolder()
{
    static bool entered = false;
    if (!entered) {
        char pattern[] = "/tmp/gridora-fuzz-XXXXXX";
        if (::mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0) {
            std::abort();
        }
        entered = true;
    }
    ::unlink("matrix.txt");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t first = input.find('\n');
    const std::size_t second =
        first == std::string_view::npos ? first : input.find('\n', first + 1);
    if (second == std::string_view::npos) {
        return 0;
    }
    const std::string_view width = input.substr(0, first);
    const std::string_view length = input.substr(first + 1, second - first - 1);
    const std::string_view tiles = input.substr(second + 1);

    std::int64_t rows = 0;
    std::int64_t columns = 0;
    try {
        rows = gridora::toInteger(width);
        columns = gridora::toInteger(length);
        static_cast<void>(gridora::toInteger(tiles));
    } catch (const gridora::ConversionError&) {
    }
    if (rows > kMaxRows || (rows > 0 && columns > 0 && rows * columns > kMaxCells)) {
        return 0;
    }

    enterScratchFolder();
    gridora::Sequence sequence;
    std::string refusal;
    try {
        gridora::generateMatrix({width, length, tiles}, sequence);
    } catch (const gridora::ConversionError& failure) {
        refusal = failure.message();
    }
    if (!refusal.empty()) {
        // The first bad field in order is named, and no file appears.
        std::string named;
        for (const std::string_view field : {width, length, tiles}) {
            try {
                static_cast<void>(gridora::toInteger(field));
            } catch (const gridora::ConversionError& failure) {
                named = failure.message();
                break;
            }
        }
        if (refusal != named || ::access("matrix.txt", F_OK) == 0) {
            std::abort();
        }
        return 0;
    }

    Collector expected;
    gridora::WriteBuffer out(expected, gridora::MatrixText::kFlushSize);
    gridora::test::ReferenceMatrix reference;
    reference.write(out, static_cast<std::int32_t>(rows), static_cast<std::int32_t>(columns),
                    gridora::toInteger(tiles));
    out.finish();
    if (readMatrix() != expected.bytes) {
        std::abort();
    }
    return 0;
}

#include "cell_format.h"

#include "draw_rule.h"
#include "vector_clones.h"

#include <array>
#include <cstring>

namespace gridora {
namespace {

constexpr std::array<char, 200> makeDigitPairs()
{
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}

constexpr std::array<char, 200> kDigitPairs = makeDigitPairs();

constexpr int decimalWidth(std::uint32_t v)
{
    int width = 1;
    for (std::uint32_t bound = 10; width < 10 && v >= bound; bound *= 10) {
        ++width;
    }
    return width;
}

} // namespace

char* formatCell(char* out, std::int32_t value) noexcept
{
    auto magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0U - magnitude;
    }
    const int width = decimalWidth(magnitude);
    char* end = out + width;
    char* p = end;
    while (magnitude >= 100) {
        const std::uint32_t pair = magnitude % 100;
        magnitude /= 100;
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * pair], 2);
    }
    if (magnitude >= 10) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * magnitude], 2);
    } else {
        *--p = static_cast<char>('0' + magnitude);
    }
    return end;
}

GRIDORA_VECTOR_CLONES void formatDigitCells(char* __restrict out,
                                            const std::uint32_t* __restrict words,
                                            std::size_t count, std::int32_t factor) noexcept
{
    const auto unsignedFactor = static_cast<std::uint32_t>(factor);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<char>('0' + scaleWordUnsigned(unsignedFactor, words[i]));
    }
}

} // namespace gridora

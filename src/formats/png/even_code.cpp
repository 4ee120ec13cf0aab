// SPDX-License-Identifier: MIT

#include "formats/png/even_code.h"

#include <bit>

namespace gridora {

EvenCode::EvenCode(const std::bitset<256>& values)
{
    // N symbols, the end of block among them: 2^k - N of them one bit
    // shorter than the rest, which makes the code complete.
    const auto symbols = static_cast<std::uint32_t>(values.count()) + 1;
    const auto longest = static_cast<int>(std::bit_width(symbols - 1));
    std::uint32_t shorter = (std::uint32_t{1} << longest) - symbols;
    for (int value = 0; value < 256; ++value) {
        if (values.test(static_cast<std::size_t>(value))) {
            m_lengths[value] = static_cast<std::uint8_t>(shorter > 0 ? longest - 1 : longest);
            shorter -= shorter > 0 ? 1 : 0;
        }
    }
    m_lengths[kEndOfBlock] = static_cast<std::uint8_t>(longest);

    // Canonical codes, as a decoder rebuilds them from the lengths alone.
    std::array<std::uint32_t, 16> count{};
    for (const std::uint8_t length : m_lengths) {
        ++count[length];
    }
    count[0] = 0;
    std::array<std::uint32_t, 16> next{};
    std::uint32_t code = 0;
    for (int length = 1; length < 16; ++length) {
        code = (code + count[length - 1]) << 1;
        next[length] = code;
    }
    for (int symbol = 0; symbol <= kEndOfBlock; ++symbol) {
        const int length = m_lengths[symbol];
        if (length != 0) {
            m_codes[symbol] = reversed(next[length]++, length);
        }
    }

    for (std::uint32_t first = 0; first < 256; ++first) {
        for (std::uint32_t second = 0; second < 256; ++second) {
            const std::uint32_t firstLength = m_lengths[first];
            m_pairs[first | second << 8] = m_codes[first] | m_codes[second] << firstLength |
                                           (firstLength + m_lengths[second]) << 16;
        }
    }
}

} // namespace gridora

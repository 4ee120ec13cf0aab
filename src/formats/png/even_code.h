// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <bitset>
#include <cstdint>

namespace gridora {

// A Huffman code's bits in deflate's order, its first bit the lowest.
[[nodiscard]] constexpr std::uint32_t reversed(std::uint32_t code, int length)
{
    std::uint32_t out = 0;
    for (int i = 0; i < length; ++i) {
        out = (out << 1) | ((code >> i) & 1U);
    }
    return out;
}

// A deflate Huffman code for bytes that all come equally often: the map's
// kinds are drawn evenly, so the code needs no counting, only the set of
// byte values that can occur. Each gets floor or ceil of log2 of their count
// (and the end-of-block code), the lower values the shorter codes.
class EvenCode {
public:
    static constexpr int kEndOfBlock = 256;

    // values: the bytes that can occur; at least one, at most 255 of them.
    explicit EvenCode(const std::bitset<256>& values);

    // The code length of each literal/length symbol 0 to 256 (0: unused).
    [[nodiscard]] const std::array<std::uint8_t, 257>& lengths() const noexcept
    {
        return m_lengths;
    }
    // A symbol's code, bit-reversed for deflate's least-significant-first order.
    [[nodiscard]] std::uint32_t code(int symbol) const noexcept { return m_codes[symbol]; }

    // Two bytes at once (the first in the low 8 bits): both codes, the first
    // in the low bits, and their total length above bit 16.
    [[nodiscard]] std::uint32_t pair(std::uint32_t twoBytes) const noexcept
    {
        return m_pairs[twoBytes];
    }

private:
    std::array<std::uint8_t, 257> m_lengths{};
    std::array<std::uint32_t, 257> m_codes{};
    std::array<std::uint32_t, 65536> m_pairs{};
};

} // namespace gridora

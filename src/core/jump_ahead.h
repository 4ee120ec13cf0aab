// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gridora {

// A polynomial over GF(2) of degree below that of MT19937's characteristic
// polynomial: bit i of the words is the coefficient of x^i. Applied to the
// generator's one step, x^n modulo the characteristic polynomial gives n
// steps at once (Haramoto, Matsumoto, Nishimura, Panneton and L'Ecuyer,
// "Efficient Jump Ahead for F2-Linear Random Number Generators", 2008).
struct JumpPolynomial {
    static constexpr int kDegree = 19937;
    static constexpr std::size_t kWords = (kDegree + 63) / 64;

    [[nodiscard]] bool coefficient(int i) const noexcept
    {
        return ((bits[static_cast<std::size_t>(i) / 64] >> (i % 64)) & 1U) != 0;
    }

    std::array<std::uint64_t, kWords> bits{};
};

// The exponents of the characteristic polynomial's terms below its leading
// x^19937, lowest first.
[[nodiscard]] std::span<const std::uint16_t> characteristicTerms() noexcept;

// x^n modulo the characteristic polynomial.
[[nodiscard]] JumpPolynomial jumpPolynomial(std::uint64_t n) noexcept;

} // namespace gridora

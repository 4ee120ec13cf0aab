// SPDX-License-Identifier: MIT

#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gridora::cli {

// A whole decimal number from 0 to limit, digits only.
template <typename Number = std::uint32_t>
std::optional<Number> decimal(std::string_view text, Number limit)
{
    Number value = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > limit) {
        return std::nullopt;
    }
    return value;
}

} // namespace gridora::cli

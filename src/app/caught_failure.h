// SPDX-License-Identifier: MIT

#pragma once

#include "core/failures.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace gridora {

// A failure as the error dialog takes it: its message and, for a field that
// is not a whole number, the field text as typed.
struct CaughtFailure {
    std::string message;
    std::optional<std::string> fieldText = std::nullopt;

    friend bool operator==(const CaughtFailure&, const CaughtFailure&) = default;
};

// Runs action and returns what failed in it, or nothing. The one catch of a
// window's failure: every front end delivers its events and its start-up
// through here, so nothing unwinds into the toolkit. A throw that is no
// std::exception has no message.
template <typename Action>
[[nodiscard]] std::optional<CaughtFailure> catchFailure(Action&& action) noexcept
{
    try {
        std::forward<Action>(action)();
    } catch (const ConversionError& conversion) {
        return CaughtFailure{conversion.message(), conversion.text()};
    } catch (const std::exception& other) {
        return CaughtFailure{other.what(), std::nullopt};
    } catch (...) {
        return CaughtFailure{};
    }
    return std::nullopt;
}

} // namespace gridora

// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string_view>

namespace gridora {

// The strict conversion of a field text to a signed 32-bit number: optional
// blanks and tabs, one sign, one base prefix ($ x X 0x 0X hex, % binary,
// & octal), digits to the very end, at most 255 bytes. Anything else throws
// ConversionError with the message "\"<text>\" is an invalid integer".
[[nodiscard]] std::int32_t toInteger(std::string_view text);

} // namespace gridora

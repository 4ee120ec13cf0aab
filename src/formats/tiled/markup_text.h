// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace gridora {

// text as an XML attribute value: & < > " and ' as entities.
[[nodiscard]] std::string xmlAttribute(std::string_view text);

// text as a JSON string, quotes included: " and \ escaped, control
// characters as \u00XX; UTF-8 passes as it is.
[[nodiscard]] std::string jsonString(std::string_view text);

} // namespace gridora

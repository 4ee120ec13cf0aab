// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace gridora {

// A UTF-8 file name as Windows spells it. A name that is empty, no UTF-8 or
// holds a NUL cannot name a file: "Invalid filename".
[[nodiscard]] std::wstring wideName(std::string_view name);

} // namespace gridora

// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace gridora::cli {

// Where gridora-matrix writes its messages, help and version. On a Windows
// console the text goes through the console API in UTF-16, so that it shows as
// typed whatever the console's code page; to a file or a pipe, and on every
// other system, these are std::cout and std::cerr, writing UTF-8 bytes.
[[nodiscard]] std::ostream& textOutput();
[[nodiscard]] std::ostream& textError();

// How much of text ends on a whole UTF-8 sequence: the rest waits for the
// bytes that complete it.
[[nodiscard]] std::size_t wholeUtf8Length(std::string_view text);

} // namespace gridora::cli

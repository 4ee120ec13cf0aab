// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace gridora::cli {

// What --help prints after the usage line, for the platform it was built
// for: on Windows in its terms (NUL and CON, Ctrl+C, %ERRORLEVEL%, folders
// with backslashes, the rules file beside the programs), elsewhere in a
// POSIX shell's (devices and FIFOs, signals, owners, the manual page).
[[nodiscard]] std::string helpText();

} // namespace gridora::cli

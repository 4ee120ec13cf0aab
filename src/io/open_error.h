// SPDX-License-Identifier: MIT

#pragma once

namespace gridora {

// Throws the failure for the platform's error number (errno, or GetLastError
// on Windows) left by opening or preparing the output file: the run-time code
// the situation stands for, or the general message for a number with no
// message of its own. Each platform maps its numbers in its own file.
[[noreturn]] void throwOpenError(int error);

} // namespace gridora

// SPDX-License-Identifier: MIT

#pragma once

namespace gridora {

// Throws the failure for an errno left by opening or preparing the output
// file: the run-time code the situation stands for, or, for an errno with no
// such meaning, the general message naming the errno itself.
[[noreturn]] void raiseOpenError(int error);

} // namespace gridora

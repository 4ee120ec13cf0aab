// SPDX-License-Identifier: MIT

#pragma once

namespace gridora::cli {

// Whether standard error is a terminal that a progress line may redraw.
[[nodiscard]] bool standardErrorIsTerminal();

} // namespace gridora::cli

// SPDX-License-Identifier: MIT

// Linked ahead of the library's own: lines are never claimed ahead, the
// plain way.

#include "formats/line_claim.h"

gridora::LineClaim::LineClaim() noexcept = default;

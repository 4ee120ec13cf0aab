// SPDX-License-Identifier: MIT

// Linked ahead of the library's own: no block is reserved, the plain way.

#include "io/posix/block_reservation.h"

void gridora::reserveBlocks(int /*descriptor*/, std::uint64_t /*bytes*/) noexcept {}

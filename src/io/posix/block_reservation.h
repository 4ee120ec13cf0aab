// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace gridora {

// Reserves the blocks of a new file for the bytes about to go into it,
// keeping its size. Left to the write, ext4 finds a file's blocks when it is
// renamed over an old one, and a map replaced that way waits for it. Only a
// hint: nothing is done where the file system cannot reserve at once.
void reserveBlocks(int descriptor, std::uint64_t bytes) noexcept;

} // namespace gridora

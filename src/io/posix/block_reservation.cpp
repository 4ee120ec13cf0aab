// SPDX-License-Identifier: MIT

#include "io/posix/block_reservation.h"

#include <fcntl.h>
#include <limits>

namespace gridora {

void reserveBlocks(int descriptor, std::uint64_t bytes) noexcept
{
#ifdef FALLOC_FL_KEEP_SIZE
    // Not posix_fallocate(), which writes zeros where the file system cannot
    // reserve, and sets the size.
    if (bytes > 0 && bytes <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        static_cast<void>(
            ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)));
    }
#else
    static_cast<void>(descriptor);
    static_cast<void>(bytes);
#endif
}

} // namespace gridora

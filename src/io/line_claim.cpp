// SPDX-License-Identifier: MIT

#include "io/line_claim.h"

namespace gridora {

// Asks the CPU about prfchw, on x86 builds with GNU extensions only.
LineClaim::LineClaim() noexcept
{
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    m_available = __builtin_cpu_supports("prfchw") != 0;
#endif
}

} // namespace gridora

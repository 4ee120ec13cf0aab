// SPDX-License-Identifier: MIT

#include "formats/line_claim.h"

#if GRIDORA_LINE_CLAIM
#include <cpuid.h>
#endif

namespace gridora {

LineClaim::LineClaim() noexcept
{
#if GRIDORA_LINE_CLAIM
    // PREFETCHW is CPUID 0x80000001's ECX bit 8.
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    m_available = __get_cpuid(0x80000001U, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_PRFCHW) != 0;
#endif
}

} // namespace gridora

// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// PREFETCHW is an x86 instruction, written here in GCC's (and clang's) asm.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define GRIDORA_LINE_CLAIM 1
#else
#define GRIDORA_LINE_CLAIM 0
#endif

namespace gridora {

// A buffer that the writer thread hands back is still in the cache of the
// core that wrote it out, and each first store to one of its lines waits
// while the line is taken back from there. A loop that fills such a buffer
// claims its lines for writing some way ahead of its stores instead
// (PREFETCHW), where the processor has that.
class LineClaim {
public:
    // About a microsecond of stores ahead: enough to hide the wait.
    static constexpr std::uintptr_t kAhead = 4096;

    LineClaim() noexcept;

    // Claims the line kAhead bytes past at. Past the buffer's end it does
    // no harm: the claim is a hint and never faults.
    void ahead(const char* at) const noexcept
    {
#if GRIDORA_LINE_CLAIM
        if (m_available) {
            asm volatile("prefetchw (%0)" : : "r"(reinterpret_cast<std::uintptr_t>(at) + kAhead));
        }
#else
        static_cast<void>(at);
#endif
    }

private:
    bool m_available = false;
};

} // namespace gridora

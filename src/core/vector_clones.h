// SPDX-License-Identifier: MIT

#pragma once

// Hot loops are compiled twice on x86-64, for AVX2 and for the baseline, and
// the loader picks the one the processor runs. That takes the ELF loader's
// indirect functions; elsewhere (Windows) the loops are built once.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) &&         \
    !defined(GRIDORA_NO_CLONES)
#define GRIDORA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define GRIDORA_VECTOR_CLONES
#endif

// Loops written by hand with AVX2 intrinsics: built wherever GCC's (or
// clang's) target attribute is, in the kernels' main build, and run only
// where hasAvx2() says the processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(GRIDORA_NO_CLONES)
#define GRIDORA_HAND_AVX2 1
#include <immintrin.h>
#else
#define GRIDORA_HAND_AVX2 0
#endif

namespace gridora {

[[nodiscard]] inline bool hasAvx2() noexcept
{
#if GRIDORA_HAND_AVX2
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
#else
    return false;
#endif
}

} // namespace gridora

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

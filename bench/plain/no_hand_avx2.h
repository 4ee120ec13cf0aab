// SPDX-License-Identifier: MIT

// Forced ahead of one kernel source (-include) to leave out its loops
// written in AVX2 by hand, so that it takes its plain loops everywhere.
#pragma once

#include "core/vector_clones.h"

#undef GRIDORA_HAND_AVX2
#define GRIDORA_HAND_AVX2 0

// SPDX-License-Identifier: MIT

// Forced ahead of one kernel source (-include) to build its loops once, for
// the baseline processor, and keep the rest of the program as it is.
#pragma once

#include "core/vector_clones.h"

#undef GRIDORA_VECTOR_CLONES
#define GRIDORA_VECTOR_CLONES

// SPDX-License-Identifier: MIT

#pragma once

#include "core/failures.h"
#include "core/map_shape.h"
#include "core/tile_draw.h"
#include "gridora/error.h"
#include "gridora/map_description.h"

#include <exception>

namespace gridora {

// The one place where a public map description meets the layers below.

// Throws ArgumentError, naming the field, for a description that no map has:
// weights that do not fit the kinds, regions or smoothing out of range, a skip
// beyond 2^63 - 1. The sizes follow the command (below 1: no cells).
void checkDescription(const MapDescription& map);

// As checkDescription(), and sizes of 0 or more, as a buffer's map needs.
void checkBufferDescription(const MapDescription& map);

[[nodiscard]] MapShape shapeOf(const MapDescription& map);

// What the core's level steps did, as the API tells it.
[[nodiscard]] LevelResult levelResultOf(const LevelReport& report);

// The draw at the map's first cell: its seed's, past its skip.
[[nodiscard]] TileDraw drawOf(const MapDescription& map);

// Runs work, with the layers' failures handed on as the library's own.
template <typename Work> decltype(auto) translatingFailures(Work&& work)
{
    try {
        return work();
    } catch (const Failure& failure) {
        throw Error(failure.message());
    }
}

} // namespace gridora

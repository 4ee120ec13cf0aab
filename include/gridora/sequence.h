// SPDX-License-Identifier: MIT

#pragma once

#include "gridora/error.h"
#include "gridora/export.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace gridora {

// One draw that goes on from map to map, as the window's clicks do: a fresh
// Sequence's first map is the window's first click, each map after it starts
// where the one before stopped, and a new Sequence starts over. A map of W x L
// cells takes W x L draws (none for a size below 1), so the next map is
// MapDescription's with .skip the draws taken so far. Seed 0 is the window's
// sequence; another seed is gridora-matrix -s's. The sequence is the caller's
// own: a copy goes on from the same place on its own, and two sequences may
// be used on two threads at once (one sequence on one thread at a time).
//
//     gridora::Sequence clicks;
//     clicks.writeText("matrix.txt", 3, 4, 10);   // the window's first click
//     clicks.writeText("matrix.txt", 3, 4, 10);   // and its second
class GRIDORA_API Sequence {
public:
    explicit Sequence(std::uint32_t seed = 0);
    Sequence(const Sequence& other);
    Sequence& operator=(const Sequence& other);
    // A moved-from sequence can only be assigned to or destroyed.
    Sequence(Sequence&& other) noexcept;
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    // Writes the next map to path as the window writes matrix.txt: width
    // lines of length cells, tile numbers below tiles as MapDescription has
    // them, in the text format (no lines for a width below 1, empty lines for
    // a length below 1); "-" is standard output. Unlike writeMap(), the file
    // is written in place: created, or truncated once it is held, held
    // exclusively while it is written, in writes of 256 bytes. Throws Error
    // with the window's message, which names no file: "Access denied" for a
    // file held open elsewhere, read-only, a folder or a FIFO, which is left
    // as it was with no draw taken; "Disk Full" where a write fails, with the
    // whole blocks written so far kept, and the sequence goes on from where
    // that map stopped.
    void writeText(std::string_view path, std::int32_t width, std::int32_t length,
                   std::int32_t tiles);

private:
    class Draw;
    std::unique_ptr<Draw> m_draw;
};

} // namespace gridora

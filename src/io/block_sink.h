// SPDX-License-Identifier: MIT

#pragma once

#include <span>

namespace gridora {

// Where whole blocks go: the output file, standard output, or a recorder in
// tests and benchmarks.
class BlockSink {
public:
    virtual void writeBlock(std::span<const char> block) = 0;

protected:
    BlockSink() = default;
    BlockSink(const BlockSink&) = default;
    BlockSink& operator=(const BlockSink&) = default;
    ~BlockSink() = default;
};

} // namespace gridora

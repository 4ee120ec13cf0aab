// SPDX-License-Identifier: MIT

#pragma once

#include "io/write_buffer.h"

#include <string>
#include <vector>

namespace gridora::test {

// Keeps every block written, as it was written.
class RecordingSink final : public BlockSink {
public:
    void writeBlock(std::span<const char> block) override
    {
        blocks.emplace_back(block.begin(), block.end());
    }

    [[nodiscard]] std::string joined() const
    {
        std::string all;
        for (const auto& block : blocks) {
            all += block;
        }
        return all;
    }

    std::vector<std::string> blocks;
};

} // namespace gridora::test

// SPDX-License-Identifier: MIT

#pragma once

#include "io/block_sink.h"

#include <memory>
#include <string_view>

namespace gridora {

// Where a map's bytes go: a file, or standard output. Every write is a
// whole block; close() reports what the last writes left unsaid.
class Output : public BlockSink {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    virtual ~Output() = default;

    virtual void close() = 0;

protected:
    Output(Output&&) = default;
    Output& operator=(Output&&) = default;
};

// The name that stands for standard output, and what its messages call it.
inline constexpr std::string_view kStandardOutputName = "-";
inline constexpr std::string_view kStandardOutputTitle = "standard output";

// Opens name for a map: "-" is standard output, anything else the file of
// that name, created or truncated as the output file is. Throws the open
// failures.
[[nodiscard]] std::unique_ptr<Output> openOutput(std::string_view name);

} // namespace gridora

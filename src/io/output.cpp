// SPDX-License-Identifier: MIT

#include "io/output.h"

#include "io/output_file.h"
#include "io/standard_output.h"

namespace gridora {

std::unique_ptr<Output> openOutput(std::string_view name)
{
    if (name == kStandardOutputName) {
        return std::make_unique<StandardOutput>();
    }
    return std::make_unique<OutputFile>(OutputFile::create(name));
}

} // namespace gridora

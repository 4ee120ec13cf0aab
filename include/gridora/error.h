// SPDX-License-Identifier: MIT

#pragma once

#include "gridora/export.h"

#include <stdexcept>
#include <string>

namespace gridora {

// Every failure the library reports, with gridora-matrix's message for it:
// "level.tmx: Access denied", "level.csv: Disk Full (needs 1.6 GB, 3.9 MB free)".
class GRIDORA_API Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ~Error() override;
};

// An argument that the library does not take, named by argument(): its name
// in MapDescription, or the buffer's ("cells").
class GRIDORA_API ArgumentError : public Error {
public:
    ArgumentError(std::string argument, const std::string& message);
    ~ArgumentError() override;

    [[nodiscard]] const std::string& argument() const noexcept { return m_argument; }

private:
    std::string m_argument;
};

} // namespace gridora

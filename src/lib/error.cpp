// SPDX-License-Identifier: MIT

#include "gridora/error.h"
#include "core/version.h"
#include "gridora/generator.h"
#include "gridora/write.h"

namespace gridora {

// Out of line, so that each class has one home for its type information.
Error::~Error() = default;

ArgumentError::ArgumentError(std::string argument, const std::string& message)
    : Error(message), m_argument(std::move(argument))
{
}

ArgumentError::~ArgumentError() = default;

Progress::~Progress() = default;

std::string_view version() noexcept
{
    return kVersion;
}

} // namespace gridora

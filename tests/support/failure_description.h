// SPDX-License-Identifier: MIT

#pragma once

#include "core/failures.h"

#include <functional>
#include <string>

namespace gridora::test {

// How a failure showed: its class, its code where it has one, its message;
// "no failure" when the action ran through.
inline std::string describeFailure(const std::function<void()>& action)
{
    try {
        action();
    } catch (const FileError& failure) {
        return "FileError " + std::to_string(failure.code()) + " " + failure.message();
    } catch (const Failure& failure) {
        return "Failure " + failure.message();
    }
    return "no failure";
}

} // namespace gridora::test

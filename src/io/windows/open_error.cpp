// SPDX-License-Identifier: MIT

// Windows error numbers (GetLastError) turned into the run-time codes.

#include "io/open_error.h"

#include "core/failures.h"

namespace gridora {
namespace {

// Shifts the device errors 19 to 31 onto the run-time codes 150 to 162, folds three others into
// access denied, and hands the remaining numbers unchanged to throwRunTimeError.
constexpr int kFirstDeviceError = 19;   // ERROR_WRITE_PROTECT
constexpr int kLastDeviceError = 31;    // ERROR_GEN_FAILURE
constexpr int kDeviceErrorOffset = 131; // 19 becomes 150, 21 (not ready) 152
constexpr int kSharingViolation = 32;
constexpr int kDirectoryNotEmpty = 145;
constexpr int kAlreadyExists = 183;

constexpr int runTimeCode(int error)
{
    if (error >= kFirstDeviceError && error <= kLastDeviceError) {
        return error + kDeviceErrorOffset;
    }
    if (error == kSharingViolation || error == kDirectoryNotEmpty || error == kAlreadyExists) {
        return kAccessDenied;
    }
    return error;
}

static_assert(runTimeCode(19) == 150 && runTimeCode(21) == 152 && runTimeCode(31) == 162);
// Checks both sides of the shifted range: 18 lies just below it and is kept, 32 just above it and
// becomes access denied.
static_assert(runTimeCode(18) == 18 && runTimeCode(32) == 5 && runTimeCode(112) == 112);

} // namespace

void throwOpenError(int error)
{
    throwRunTimeError(runTimeCode(error));
}

} // namespace gridora

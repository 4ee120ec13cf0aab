// SPDX-License-Identifier: MIT

#include "io/open_error.h"

#include "core/failures.h"

#include <cerrno>

namespace gridora {
namespace {

constexpr int kDiskFullOnCreate = 112;
constexpr int kWriteProtected = 150;
constexpr int kDriveNotReady = 152;
constexpr int kGeneralFailure = 162;

constexpr int kUnmapped = -1;

constexpr int runTimeCode(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
        return kAccessDenied;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kInvalidFilename;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    case EROFS:
        return kWriteProtected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return kDriveNotReady;
    case ENOSPC:
    case EDQUOT:
        return kDiskFullOnCreate;
    case EIO:
        return kGeneralFailure;
    default:
        return kUnmapped;
    }
}

} // namespace

void throwOpenError(int error)
{
    const int code = runTimeCode(error);
    if (code == kUnmapped) {
        // Straight to the general message: an errno that happens to equal a
        // code with its own message (ESRCH is 3) must not borrow that message.
        throw Failure(unknownRunTimeErrorMessage(error));
    }
    throwRunTimeError(code);
}

} // namespace gridora

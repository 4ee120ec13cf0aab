// SPDX-License-Identifier: MIT

#include "cli/terminal.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace gridora::cli {

// Asks the C library whether descriptor 2, standard error, is attached to a terminal.
bool standardErrorIsTerminal()
{
#ifdef _WIN32
    return ::_isatty(2) != 0;
#else
    return ::isatty(STDERR_FILENO) == 1;
#endif
}

} // namespace gridora::cli

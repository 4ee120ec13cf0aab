// SPDX-License-Identifier: MIT

// hold_file FILE RELEASE: opens FILE for reading with no sharing, says "held"
// on standard output, and keeps it so until a file named RELEASE appears
// (or a minute has passed). The other process in the sharing tests.

#include <cstdio>
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fputs("usage: hold_file FILE RELEASE\n", stderr);
        return 2;
    }
    const HANDLE file = ::CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_file: cannot open: error %lu\n", ::GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    constexpr int kPollMilliseconds = 20;
    for (int waited = 0; waited < 60'000; waited += kPollMilliseconds) {
        if (::GetFileAttributesW(argv[2]) != INVALID_FILE_ATTRIBUTES) {
            break;
        }
        ::Sleep(kPollMilliseconds);
    }
    ::CloseHandle(file);
    return 0;
}

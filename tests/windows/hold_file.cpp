// SPDX-License-Identifier: MIT

// hold_file FILE RELEASE [delete]: opens FILE for reading with no sharing
// (or, with "delete", sharing deletion and renaming only), says "held" on
// standard output, and keeps it so until a file named RELEASE appears (or a
// minute has passed). The other process in the sharing tests.

#include <cstdio>
#include <cwchar>
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    const bool shareDelete = argc == 4 && std::wcscmp(argv[3], L"delete") == 0;
    if (argc != 3 && !shareDelete) {
        std::fputs("usage: hold_file FILE RELEASE [delete]\n", stderr);
        return 2;
    }
    const HANDLE file = ::CreateFileW(argv[1], GENERIC_READ, shareDelete ? FILE_SHARE_DELETE : 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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

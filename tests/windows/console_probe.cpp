// SPDX-License-Identifier: MIT

// console_probe CODEPAGE STREAMS PROGRAM [ARGUMENTS...]: runs PROGRAM in a
// console of its own with that output code page, and prints what the console
// shows: "codepage N" (the page in effect), the screen line by line, then
// "status N". STREAMS says which of standard output and standard error go to
// the console: "both", "out" or "err"; the other goes to the null device.
// The console must have a screen buffer, which Wine's has only with a display.

#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The console's screen: this many columns is the default, the rows are
// enough that no help scrolls off the top.
constexpr SHORT kColumns = 80;
constexpr SHORT kRows = 300;

std::string utf8(std::wstring_view wide)
{
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

// An argument as a command line carries it, for arguments without quotes
// or a backslash before a quote.
std::wstring quoted(const wchar_t* argument)
{
    return L"\"" + std::wstring(argument) + L"\"";
}

HANDLE inheritable(const wchar_t* name, DWORD access)
{
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
    return ::CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                         OPEN_EXISTING, 0, nullptr);
}

// The screen's lines up to the cursor's, without their trailing blanks.
std::vector<std::wstring> screenLines(HANDLE screen)
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(screen, &info);
    const SHORT last = info.dwCursorPosition.X > 0
                           ? info.dwCursorPosition.Y
                           : static_cast<SHORT>(info.dwCursorPosition.Y - 1);
    std::vector<std::wstring> lines;
    for (SHORT row = 0; row <= last; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()),
                                      COORD{0, row}, &read);
        line.resize(read);
        line.erase(line.find_last_not_of(L' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fputs("usage: console_probe CODEPAGE both|out|err PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    // The report goes where this program's output went, not to the console.
    const HANDLE report = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const std::wstring streams = argv[2];
    ::FreeConsole();
    if (::AllocConsole() == 0) {
        std::fprintf(stderr, "console_probe: no console: error %lu\n", ::GetLastError());
        return 1;
    }
    const HANDLE screen = inheritable(L"CONOUT$", GENERIC_READ | GENERIC_WRITE);
    const HANDLE keyboard = inheritable(L"CONIN$", GENERIC_READ | GENERIC_WRITE);
    const HANDLE nothing = inheritable(L"NUL", GENERIC_WRITE);
    if (::SetConsoleOutputCP(static_cast<UINT>(std::wcstoul(argv[1], nullptr, 10))) == 0 ||
        ::SetConsoleScreenBufferSize(screen, COORD{kColumns, kRows}) == 0) {
        std::fprintf(stderr, "console_probe: cannot set up the console: error %lu\n",
                     ::GetLastError());
        return 1;
    }

    std::wstring commandLine = quoted(argv[3]);
    for (int i = 4; i < argc; ++i) {
        commandLine += L" " + quoted(argv[i]);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = keyboard;
    startup.hStdOutput = streams == L"err" ? nothing : screen;
    startup.hStdError = streams == L"out" ? nothing : screen;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                         &startup, &process) == 0) {
        std::fprintf(stderr, "console_probe: cannot start the program: error %lu\n",
                     ::GetLastError());
        return 1;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);

    std::string text = "codepage " + std::to_string(::GetConsoleOutputCP()) + "\n";
    for (const std::wstring& line : screenLines(screen)) {
        text += utf8(line) + "\n";
    }
    text += "status " + std::to_string(status) + "\n";
    DWORD written = 0;
    ::WriteFile(report, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return 0;
}

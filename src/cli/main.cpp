// SPDX-License-Identifier: MIT

#include "cli/cli.h"
#include "cli/console_text.h"

#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>

namespace {

// Windows hands the arguments over in UTF-16; the program reads UTF-8, as
// it does everywhere else, so that a file name keeps every character.
std::string utf8(const wchar_t* wide)
{
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
    return text;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> texts;
    for (int i = 1; i < argc; ++i) {
        texts.push_back(utf8(argv[i]));
    }
    const std::vector<std::string_view> arguments(texts.begin(), texts.end());
    return gridora::cli::run(arguments, gridora::cli::textOutput(), gridora::cli::textError());
}

#else

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return gridora::cli::run(arguments, gridora::cli::textOutput(), gridora::cli::textError());
}

#endif

// SPDX-License-Identifier: MIT

#include "cli/cli.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return gridora::cli::run(arguments, std::cout, std::cerr);
}

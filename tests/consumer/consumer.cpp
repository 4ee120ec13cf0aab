// SPDX-License-Identifier: MIT

// gridora-matrix -s 2024 --regions 4 --smooth 1 -f csv -o - 6 7 5, from C++.
#include <gridora/generator.h>
#include <gridora/write.h>

#include <iostream>

int main()
{
    gridora::MapDescription map;
    map.width = 6;
    map.length = 7;
    map.tiles = 5;
    map.seed = 2024;
    map.regions = 4;
    map.smooth = 1;
    gridora::WriteOptions csv;
    csv.format = "csv";
    try {
        gridora::writeMap(map, std::cout, csv);
    } catch (const gridora::Error& error) {
        std::cerr << "consumer: " << error.what() << '\n';
        return 1;
    }
    // The library's own exceptions reach the caller as themselves.
    map.weights = {1, 2};
    try {
        gridora::writeMap(map, std::cout, csv);
    } catch (const gridora::ArgumentError& error) {
        return error.argument() == "weights" ? 0 : 1;
    }
    return 1;
}

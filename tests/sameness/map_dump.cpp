// SPDX-License-Identifier: MIT

// map_dump_cpp WIDTH LENGTH TILES SEED SKIP REGIONS SMOOTH [WEIGHT...]: the
// whole map filled through the C++ interface, printed as gridora-matrix's csv.
#include <gridora/generator.h>

#include <iostream>
#include <span>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 8) {
        std::cerr
            << "usage: map_dump_cpp WIDTH LENGTH TILES SEED SKIP REGIONS SMOOTH [WEIGHT...]\n";
        return 2;
    }
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    gridora::MapDescription map;
    map.width = std::stoi(arguments[0]);
    map.length = std::stoi(arguments[1]);
    map.tiles = std::stoi(arguments[2]);
    map.seed = static_cast<std::uint32_t>(std::stoul(arguments[3]));
    map.skip = std::stoull(arguments[4]);
    map.regions = static_cast<std::uint32_t>(std::stoul(arguments[5]));
    map.smooth = static_cast<std::uint32_t>(std::stoul(arguments[6]));
    for (std::size_t i = 7; i < arguments.size(); ++i) {
        map.weights.push_back(static_cast<std::uint32_t>(std::stoul(arguments[i])));
    }
    try {
        std::vector<std::int32_t> cells(gridora::cellCount(map));
        gridora::fill(map, std::span(cells));
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += std::to_string(cells[i]);
            text += (i + 1) % static_cast<std::size_t>(map.length) == 0 ? "\r\n" : ",";
        }
        std::cout << text;
    } catch (const gridora::Error& error) {
        std::cerr << "map_dump_cpp: " << error.what() << '\n';
        return 1;
    }
}

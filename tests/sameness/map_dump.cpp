// SPDX-License-Identifier: MIT

// map_dump_cpp [OPTION...] WIDTH LENGTH TILES: the whole map filled through
// the C++ interface, printed as gridora-matrix's csv, and with --start-exit
// a last line "start-exit ROW,COLUMN ROW,COLUMN" from Generator::level().
// The options are map_dump_c's: gridora-matrix's, each value an argument.
#include <gridora/generator.h>

#include <iostream>
#include <span>
#include <string>
#include <vector>

namespace {

// The numbers of "A,B,...".
std::vector<long long> numbers(const std::string& text)
{
    std::vector<long long> found;
    // The end itself is let in, so that an empty text, or nothing after a last comma, reaches
    // stoll, which throws, instead of passing as no number.
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t used = 0;
        found.push_back(std::stoll(text.substr(at), &used));
        // Steps over the number and its separator: in "5,12" at goes from 0 to 2 and then to 5,
        // which is past the size of 4 and ends the loop.
        at += used + 1;
    }
    return found;
}

// The window is made at its first use and kept after that, so the options that write to it can
// come in any order without undoing one another.
gridora::WorldWindow& worldOf(gridora::MapDescription& map)
{
    if (!map.world) {
        map.world.emplace();
    }
    return *map.world;
}

// Takes the arguments without the program's name. There must be at least three, or the subtraction
// below would wrap around; main checks this before the call.
gridora::MapDescription described(const std::vector<std::string>& arguments)
{
    gridora::MapDescription map;
    const std::size_t sizes = arguments.size() - 3;
    map.width = std::stoi(arguments[sizes]);
    map.length = std::stoi(arguments[sizes + 1]);
    map.tiles = std::stoi(arguments[sizes + 2]);
    for (std::size_t at = 0; at < sizes; ++at) {
        const std::string& option = arguments[at];
        if (option == "--connect") {
            map.connect = true;
        } else if (option == "--start-exit") {
            map.startExit = true;
        } else if (option == "--world") {
            // Called for its effect alone: the map gets a window with its default values.
            worldOf(map);
        } else if (option == "--terrain") {
            worldOf(map).terrain = true;
        } else if (option == "--island") {
            // An island sets the terrain as well, so --island works without --terrain.
            worldOf(map).island = worldOf(map).terrain = true;
        } else {
            // Moving at onto the value keeps the loop from reading it as an option. Text that is
            // no number throws from stoll.
            const std::vector<long long> n = numbers(arguments.at(++at));
            // at() throws where a number is missing, so "--rooms 4" ends in main's error message
            // rather than in a map with half its settings.
            const auto u32 = [&](std::size_t i) { return static_cast<std::uint32_t>(n.at(i)); };
            if (option == "-s") {
                map.seed = u32(0);
            } else if (option == "--skip") {
                map.skip = static_cast<std::uint64_t>(n.at(0));
            } else if (option == "--weights") {
                for (std::size_t i = 0; i < n.size(); ++i) {
                    map.weights.push_back(u32(i));
                }
            } else if (option == "--regions") {
                map.regions = u32(0);
            } else if (option == "--smooth") {
                map.smooth = u32(0);
            } else if (option == "--floor") {
                map.floor = static_cast<std::int32_t>(n.at(0));
            } else if (option == "--border") {
                map.border = static_cast<std::int32_t>(n.at(0));
                // A border given without a width is one cell wide, as in map_dump_c.
                map.borderWidth = n.size() > 1 ? u32(1) : 1;
            } else if (option == "--fill") {
                map.fill = static_cast<std::uint64_t>(n.at(0));
            } else if (option == "--rooms") {
                map.roomsMin = u32(0);
                map.roomsMax = u32(1);
            } else if (option == "--at") {
                worldOf(map).x = n.at(0);
                worldOf(map).y = n.at(1);
            } else if (option == "--threads") {
                // The threads belong to the window, so this option makes one if none is there yet.
                worldOf(map).threads = u32(0);
            } else {
                // Main catches this with the other exceptions, prints its text and returns 1; 2 is
                // kept for too few arguments.
                throw std::invalid_argument("unknown option " + option);
            }
        }
    }
    return map;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: map_dump_cpp [OPTION...] WIDTH LENGTH TILES\n";
        return 2;
    }
    try {
        const gridora::MapDescription map = described({argv + 1, argv + argc});
        std::vector<std::int32_t> cells(gridora::cellCount(map));
        gridora::fill(map, std::span(cells));
        // The output is gathered here and written at the very end, so that an error on the way, in
        // level() too, leaves standard output empty.
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += std::to_string(cells[i]);
            // The cells lie row after row in one vector, so a row ends where the count so far is a
            // multiple of the length: with 4 columns after i = 3, 7, 11. Without cells the loop
            // does not run, and a length of 0 is never divided by.
            text += (i + 1) % static_cast<std::size_t>(map.length) == 0 ? "\r\n" : ",";
        }
        if (map.startExit) {
            // A generator made from the same description gives the level, as fill() above hands
            // back no start or exit. value() throws where one of them is absent.
            const gridora::LevelResult level = gridora::Generator(map).level();
            text += "start-exit " + std::to_string(level.start.value().row) + "," +
                    std::to_string(level.start->column) + " " +
                    std::to_string(level.exit.value().row) + "," +
                    std::to_string(level.exit->column) + "\r\n";
        }
        std::cout << text;
    } catch (const std::exception& error) {
        std::cerr << "map_dump_cpp: " << error.what() << '\n';
        return 1;
    }
}

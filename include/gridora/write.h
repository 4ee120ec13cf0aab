// SPDX-License-Identifier: MIT

#pragma once

#include "gridora/error.h"
#include "gridora/export.h"
#include "gridora/map_description.h"

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace gridora {

// The path that stands for standard output.
inline constexpr std::string_view kStandardOutputPath = "-";

// The largest png scale: pixels across a cell.
inline constexpr std::uint32_t kMaxScale = 1024;

// A map format, as gridora-matrix -f names it.
struct FormatInfo {
    std::string_view name;          // "text", "csv", "tmx", "tmj", "png"
    std::string_view defaultOutput; // "matrix.txt", "matrix.csv", ...
    bool takesStream;               // false where a file goes beside the map (a tileset)
    bool takesScale;
};

// Every format, the text first; the one of a name, or nullptr; the one the
// extension of a file name picks, in any case (else the text).
[[nodiscard]] GRIDORA_API std::span<const FormatInfo> formats() noexcept;
[[nodiscard]] GRIDORA_API const FormatInfo* findFormat(std::string_view name) noexcept;
[[nodiscard]] GRIDORA_API const FormatInfo& formatForFile(std::string_view path) noexcept;

// Told the cells written so far, and the map's, every few hundred thousand
// cells, and once more when the map is written.
class GRIDORA_API Progress {
public:
    Progress() = default;
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    virtual ~Progress();
    virtual void show(std::uint64_t done, std::uint64_t total) = 0;
};

struct WriteOptions {
    // A format's name; empty for the one the path's extension picks.
    std::string format;
    // png: pixels across a cell, 1 to kMaxScale.
    std::uint32_t scale = 1;
    Progress* progress = nullptr;
    // Where given, what a level's steps did.
    LevelResult* level = nullptr;
};

// Writes the map to path as gridora-matrix -o path does: "-" is standard
// output, a device or FIFO is written straight through, a file is replaced
// whole or not at all, a map larger than the free space is refused before
// anything is written. Sizes below 1 follow the command: no lines, empty lines.
GRIDORA_API void writeMap(const MapDescription& map, std::string_view path,
                          const WriteOptions& options = {});

// Writes the map to out, in the text format unless options name another
// (not tmx or tmj, which need a file for their tileset).
GRIDORA_API void writeMap(const MapDescription& map, std::ostream& out,
                          const WriteOptions& options = {});

} // namespace gridora

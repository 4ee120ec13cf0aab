// SPDX-License-Identifier: MIT

#pragma once

#include "core/tile_draw.h"
#include "formats/map_format.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

// What the format benchmarks share: a format's bytes in memory, the floor
// that writes them in blocks, and the median of the runs.
namespace bench {

// The bytes a format writes, kept in memory. Tiled formats also write their
// tileset; only the map's bytes are kept.
inline std::vector<char> formatBytes(const gridora::MapFormat& format, gridora::MapRequest request)
{
    constexpr const char* kMemoryName = "bench-memory";
    request.output = kMemoryName;
    gridora::TileDraw draw;
    format.write(request, draw, nullptr);
    std::FILE* in = std::fopen(kMemoryName, "rb");
    if (in == nullptr) {
        throw std::runtime_error("cannot read back the format's bytes");
    }
    std::vector<char> bytes;
    std::vector<char> chunk(1 << 20);
    for (std::size_t n = 0; (n = std::fread(chunk.data(), 1, chunk.size(), in)) > 0;) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    }
    std::fclose(in);
    ::unlink(kMemoryName);
    return bytes;
}

// The floor: the bytes written to name in blocks of block bytes.
inline void writeInBlocks(const std::vector<char>& bytes, const std::string& name,
                          std::size_t block)
{
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        throw std::runtime_error("cannot open " + name);
    }
    for (std::size_t at = 0; at < bytes.size(); at += block) {
        const std::size_t count = std::min(block, bytes.size() - at);
        if (::write(descriptor, bytes.data() + at, count) != static_cast<ssize_t>(count)) {
            throw std::runtime_error("short write in the benchmark");
        }
    }
    ::close(descriptor);
}

// The middle of a benchmark's runs.
inline double median(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

} // namespace bench

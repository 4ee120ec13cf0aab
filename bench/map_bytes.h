// SPDX-License-Identifier: MIT

#pragma once

#include "core/tile_draw.h"
#include "formats/map_format.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// What the format benchmarks share: a format's bytes in memory, the floor
// that writes them in blocks, and the runs taken in turns with their medians.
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

// How the floor goes to its file. gridora-matrix makes a new file beside the
// old one, with its blocks reserved, and renames it over the old one; the
// window writes over its old file in place.
enum class FloorWay {
    Beside,
    InPlace,
};

// The floor: the bytes written to name in blocks of block bytes, the way asked.
inline void writeInBlocks(const std::vector<char>& bytes, const std::string& name,
                          std::size_t block, FloorWay way = FloorWay::Beside)
{
    const std::string file = way == FloorWay::InPlace ? name : name + ".floor";
    const int flags = way == FloorWay::InPlace ? O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC
                                               : O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    const int descriptor = ::open(file.c_str(), flags, 0644);
    if (descriptor < 0) {
        throw std::runtime_error("cannot open " + file);
    }
    if (way == FloorWay::Beside && !bytes.empty()) {
        // A hint, as gridora-matrix gives it.
        static_cast<void>(
            ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())));
    }
    for (std::size_t at = 0; at < bytes.size(); at += block) {
        const std::size_t count = std::min(block, bytes.size() - at);
        if (::write(descriptor, bytes.data() + at, count) != static_cast<ssize_t>(count)) {
            throw std::runtime_error("short write in the benchmark");
        }
    }
    ::close(descriptor);
    if (way != FloorWay::InPlace && ::rename(file.c_str(), name.c_str()) != 0) {
        throw std::runtime_error("cannot rename " + file + " over " + name);
    }
}

// The middle of a benchmark's runs.
inline double median(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// A run's wall and processor seconds (user and system, every thread of the
// process): on a shared machine the second moves less with the load.
struct Seconds {
    double wall = 0;
    double cpu = 0;
};

inline double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One timed run of body, which writes name. An old map is there before it
// (the last run's, or an untimed one's), as when a map is made again, and
// nothing is left to write back, so that one run's writeback does not land
// in the next one's time.
inline Seconds secondsOf(const std::string& name, const std::function<void()>& body)
{
    if (::access(name.c_str(), F_OK) != 0) {
        body();
    }
    ::sync();
    const double cpuStart = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    body();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            cpuSeconds() - cpuStart};
}

// The floor, the format and the others measured with it take turns, so that
// a slow spell of this shared machine falls on all alike; each gives the
// medians of its runs. Body b writes names[b].
inline std::vector<Seconds> medianSecondsInTurns(int runs, const std::vector<std::string>& names,
                                                 const std::vector<std::function<void()>>& bodies)
{
    std::vector<std::vector<double>> walls(bodies.size());
    std::vector<std::vector<double>> cpus(bodies.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t b = 0; b < bodies.size(); ++b) {
            const Seconds seconds = secondsOf(names[b], bodies[b]);
            walls[b].push_back(seconds.wall);
            cpus[b].push_back(seconds.cpu);
        }
    }
    for (const std::string& name : names) {
        ::unlink(name.c_str());
    }
    std::vector<Seconds> medians;
    for (std::size_t b = 0; b < bodies.size(); ++b) {
        medians.push_back({median(walls[b]), median(cpus[b])});
    }
    return medians;
}

// The same where every body writes name.
inline std::vector<Seconds> medianSecondsInTurns(int runs, const std::string& name,
                                                 const std::vector<std::function<void()>>& bodies)
{
    return medianSecondsInTurns(runs, std::vector<std::string>(bodies.size(), name), bodies);
}

} // namespace bench

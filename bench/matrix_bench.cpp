// SPDX-License-Identifier: MIT

// Matrix generation against the cost of its block writes.
//
// For each shape three variants write the same bytes into a file in the
// current folder, over the old one in place as the window does: "floor"
// writes bytes already in memory in 256-byte writes (the price of the writes
// alone), "gridora" is the real generator, and
// "straightforward" is the obvious version (std::mt19937, std::to_chars per
// cell, appended to the 256-byte buffer). Two more run the same two
// generators into blocks that go nowhere, to show the work without the
// writes. The table at the end gives the medians and each variant's ratio
// to the floor of its shape.

#include "app/generation.h"
#include "core/tile_draw.h"
#include "formats/text_format.h"
#include "io/write_buffer.h"
#include "support/reference_matrix.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using gridora::MatrixText;
using gridora::WriteBuffer;

struct Shape {
    const char* name;
    std::int32_t rows;
    std::int32_t columns;
    std::int32_t tiles;
    int repetitions;
};

// More repetitions where a run is short, to steady the medians.
constexpr Shape kShapes[] = {
    {"10000x10000/T=10", 10000, 10000, 10, 11},
    {"10000x10000/T=1000", 10000, 10000, 1000, 7},
    {"10000x10000/T=-5", 10000, 10000, -5, 7},
    {"10000x10000/T=2147483647", 10000, 10000, 2147483647, 5},
    {"1x100000000/T=10", 1, 100000000, 10, 11},
    {"100000000x1/T=10", 100000000, 1, 10, 7},
};

constexpr const char* kFileName = "matrix.txt";

// Blocks straight to a descriptor, for the variants that are not the product.
class DescriptorSink final : public gridora::BlockSink {
public:
    DescriptorSink()
        : m_descriptor(::open(kFileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644))
    {
        if (m_descriptor < 0) {
            throw std::runtime_error("cannot open the benchmark file");
        }
    }
    DescriptorSink(const DescriptorSink&) = delete;
    DescriptorSink& operator=(const DescriptorSink&) = delete;
    ~DescriptorSink() { ::close(m_descriptor); }

    void writeBlock(std::span<const char> block) override
    {
        if (::write(m_descriptor, block.data(), block.size()) !=
            static_cast<ssize_t>(block.size())) {
            throw std::runtime_error("short write in the benchmark");
        }
    }

private:
    int m_descriptor;
};

// Takes blocks and drops them, keeping only what stops them being optimised away.
class DiscardingSink final : public gridora::BlockSink {
public:
    void writeBlock(std::span<const char> block) override
    {
        benchmark::DoNotOptimize(block.data());
        m_bytes += block.size();
    }

private:
    std::size_t m_bytes = 0;
};

// Collects what is written, to give the floor its bytes.
class MemorySink final : public gridora::BlockSink {
public:
    void writeBlock(std::span<const char> block) override
    {
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    std::vector<char> bytes;
};

const std::vector<char>& matrixBytes(const Shape& shape)
{
    // Every shape run stays in memory (up to 2 GB for all of them), as the
    // runs of the shapes come interleaved.
    static std::map<std::string, std::vector<char>> cache;
    auto& bytes = cache[shape.name];
    if (bytes.empty()) {
        MemorySink sink;
        WriteBuffer out(sink, MatrixText::kFlushSize);
        gridora::TileDraw draw;
        gridora::writeMatrix(out, shape.rows, shape.columns, shape.tiles, draw);
        out.finish();
        bytes = std::move(sink.bytes);
    }
    return bytes;
}

void report(benchmark::State& state, const Shape& shape, std::size_t bytes)
{
    const double cells = static_cast<double>(shape.rows) * static_cast<double>(shape.columns);
    state.counters["cells/s"] =
        benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void writeFloor(const std::vector<char>& bytes)
{
    DescriptorSink sink;
    for (std::size_t offset = 0; offset < bytes.size(); offset += MatrixText::kFlushSize) {
        const std::size_t size = std::min(MatrixText::kFlushSize, bytes.size() - offset);
        sink.writeBlock({bytes.data() + offset, size});
    }
}

// Every timed run writes over an old file of the same map, as a second click
// does, with nothing left to write back, so that one run's writeback does not
// land in the next one's time.
void startClean(benchmark::State& state, const Shape& shape)
{
    state.PauseTiming();
    const std::vector<char>& bytes = matrixBytes(shape);
    struct stat old {};
    if (::stat(kFileName, &old) != 0 || static_cast<std::size_t>(old.st_size) != bytes.size()) {
        writeFloor(bytes);
    }
    ::sync();
    state.ResumeTiming();
}

void floorWrites(benchmark::State& state, const Shape& shape)
{
    const std::vector<char>& bytes = matrixBytes(shape);
    for (auto _ : state) {
        startClean(state, shape);
        writeFloor(bytes);
    }
    report(state, shape, bytes.size());
}

void gridoraGenerator(benchmark::State& state, const Shape& shape)
{
    const std::string width = std::to_string(shape.rows);
    const std::string length = std::to_string(shape.columns);
    const std::string tiles = std::to_string(shape.tiles);
    for (auto _ : state) {
        startClean(state, shape);
        gridora::Sequence sequence;
        gridora::generateMatrix({width, length, tiles}, sequence);
    }
    report(state, shape, matrixBytes(shape).size());
}

void straightforward(benchmark::State& state, const Shape& shape)
{
    for (auto _ : state) {
        startClean(state, shape);
        DescriptorSink sink;
        WriteBuffer out(sink, MatrixText::kFlushSize);
        gridora::test::ReferenceMatrix matrix;
        matrix.write(out, shape.rows, shape.columns, shape.tiles);
        out.finish();
    }
    report(state, shape, matrixBytes(shape).size());
}

// Either generator into blocks that go nowhere.
template <typename Generate>
void withoutFile(benchmark::State& state, const Shape& shape, Generate generate)
{
    for (auto _ : state) {
        DiscardingSink sink;
        WriteBuffer out(sink, MatrixText::kFlushSize);
        generate(out);
        out.finish();
    }
    report(state, shape, matrixBytes(shape).size());
}

void gridoraWithoutFile(benchmark::State& state, const Shape& shape)
{
    withoutFile(state, shape, [&](WriteBuffer& out) {
        gridora::TileDraw draw;
        gridora::writeMatrix(out, shape.rows, shape.columns, shape.tiles, draw);
    });
}

void straightforwardWithoutFile(benchmark::State& state, const Shape& shape)
{
    withoutFile(state, shape, [&](WriteBuffer& out) {
        gridora::test::ReferenceMatrix matrix;
        matrix.write(out, shape.rows, shape.columns, shape.tiles);
    });
}

constexpr const char* kVariants[] = {"floor", "gridora", "straightforward", "gridora-no-file",
                                     "straightforward-no-file"};

// Prints as usual and keeps every median for the table of ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_medians[run.run_name.function_name] = run;
            }
        }
    }

    void printTable() const
    {
        std::printf("\n%-28s %-16s %10s %14s %10s %9s\n", "case", "variant", "median s", "cells/s",
                    "MB/s", "x floor");
        for (const Shape& shape : kShapes) {
            const auto floor = m_medians.find(std::string("floor/") + shape.name);
            for (const char* variant : kVariants) {
                const auto found = m_medians.find(std::string(variant) + "/" + shape.name);
                if (found == m_medians.end()) {
                    continue;
                }
                const Run& run = found->second;
                const double seconds = run.GetAdjustedRealTime() / 1e3;
                const double ratio =
                    floor == m_medians.end()
                        ? 0.0
                        : run.GetAdjustedRealTime() / floor->second.GetAdjustedRealTime();
                const auto counter = [&](const char* name) {
                    const auto it = run.counters.find(name);
                    return it == run.counters.end() ? 0.0 : it->second.value;
                };
                std::printf("%-28s %-24s %10.3f %14.4g %10.1f %9.3f\n", shape.name, variant,
                            seconds, counter("cells/s"), counter("bytes_per_second") / 1e6, ratio);
            }
        }
    }

private:
    std::map<std::string, Run> m_medians;
};

} // namespace

int main(int argc, char** argv)
{
    for (const Shape& shape : kShapes) {
        const struct {
            const char* name;
            void (*body)(benchmark::State&, const Shape&);
        } variants[] = {{kVariants[0], floorWrites},
                        {kVariants[1], gridoraGenerator},
                        {kVariants[2], straightforward},
                        {kVariants[3], gridoraWithoutFile},
                        {kVariants[4], straightforwardWithoutFile}};
        for (const auto& variant : variants) {
            benchmark::RegisterBenchmark((std::string(variant.name) + "/" + shape.name).c_str(),
                                         variant.body, shape)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1)
                ->Repetitions(shape.repetitions)
                ->ReportAggregatesOnly(true);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    ::unlink(kFileName);
    benchmark::Shutdown();
    return 0;
}

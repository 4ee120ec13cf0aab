// SPDX-License-Identifier: MIT

#include "gridora/write.h"

#include "core/progress_meter.h"
#include "formats/map_formats.h"
#include "io/map_output.h"
#include "io/output.h"
#include "lib/description.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gridora {
namespace {

// The formats as the public API shows them, made once from the table below.
const std::vector<FormatInfo>& table() noexcept
{
    // Built on the first call and kept until the program ends, so the spans, pointers and
    // references handed out below stay valid.
    static const std::vector<FormatInfo> kTable = [] {
        std::vector<FormatInfo> formats;
        for (const MapFormat* format : mapFormats()) {
            formats.push_back({format->name, format->defaultOutput, format->takesStandardOutput,
                               format->takesScale});
        }
        return formats;
    }();
    return kTable;
}

// The caller's progress, told as the layers below count.
class ProgressRelay final : public ProgressMeter {
public:
    ProgressRelay(std::uint64_t total, Progress& progress)
        : ProgressMeter(total), m_progress(progress)
    {
    }

protected:
    void show(std::uint64_t done, std::uint64_t total) override { m_progress.show(done, total); }

private:
    Progress& m_progress;
};

// A caller's stream as an output: its failure is a failure of the map.
class StreamOutput final : public Output {
public:
    explicit StreamOutput(std::ostream& out) : m_out(out) {}

    void writeBlock(std::span<const char> block) override
    {
        m_out.write(block.data(), static_cast<std::streamsize>(block.size()));
        check();
    }
    // Flushes so that an error held back by buffering shows here; the stream itself stays open, as
    // it belongs to the caller.
    void close() override
    {
        m_out.flush();
        check();
    }

private:
    void check() const
    {
        // Met by failbit or badbit, so a stream that had already failed when it was handed in ends
        // the write at its first block.
        if (!m_out) {
            throw Failure("the stream: write error");
        }
    }

    std::ostream& m_out;
};

// Turns a name the caller gave into a format, or throws an ArgumentError that lists the names in
// the order of mapFormats().
const MapFormat& formatOf(std::string_view name)
{
    const MapFormat* format = findMapFormat(name);
    if (format == nullptr) {
        std::string names;
        for (const MapFormat* each : mapFormats()) {
            names += (names.empty() ? "" : ", ") + std::string(each->name);
        }
        throw ArgumentError("format",
                            "invalid format '" + std::string(name) + "': one of " + names);
    }
    return *format;
}

// Both public writeMap overloads end here, with only the output and destination set in request;
// the description and scale are checked before anything is drawn or written.
void writeRequest(const MapDescription& map, const MapFormat& format, const WriteOptions& options,
                  MapRequest request)
{
    checkDescription(map);
    if (options.scale < 1 || options.scale > kMaxScale) {
        throw ArgumentError("scale", "invalid scale " + std::to_string(options.scale) +
                                         ": a whole number from 1 to " + std::to_string(kMaxScale));
    }
    // Scale 1 passes for every format, so only a caller who asks for more is refused.
    if (options.scale != 1 && !format.takesScale) {
        throw ArgumentError("scale",
                            "--scale is for the png format only, not " + std::string(format.name));
    }
    // The width counts the rows and the length the cells in each: width 3 and length 5 give 3 rows
    // of 5 cells.
    request.rows = map.width;
    request.columns = map.length;
    request.tiles = map.tiles;
    request.scale = options.scale;
    request.shape = shapeOf(map);
    translatingFailures([&] {
        // Comes before the draw is made and the writer called, so a request that the format
        // refuses costs neither.
        format.refuse(request);
        TileDraw draw = drawOf(map);
        std::optional<ProgressRelay> progress;
        if (options.progress != nullptr) {
            progress.emplace(cellsOf(map.width, map.length), *options.progress);
        }
        // Lives only inside this lambda; its result reaches options.level after writeMap returns,
        // so a write that throws leaves the caller's level as it was.
        LevelReport level;
        request.levelReport = &level;
        writeMap(format, request, draw, progress ? &*progress : nullptr);
        if (options.level != nullptr) {
            *options.level = levelResultOf(level);
        }
        // One last report with the final counts, made only once the write has succeeded.
        if (progress) {
            options.progress->show(progress->done(), progress->total());
        }
    });
}

} // namespace

std::span<const FormatInfo> formats() noexcept
{
    return table();
}

const FormatInfo* findFormat(std::string_view name) noexcept
{
    for (const FormatInfo& format : table()) {
        if (format.name == name) {
            return &format;
        }
    }
    return nullptr;
}

const FormatInfo& formatForFile(std::string_view path) noexcept
{
    // The dereference relies on mapFormatForFile giving a format that mapFormats() lists too,
    // since table() is made from that list.
    return *findFormat(mapFormatForFile(path).name);
}

void writeMap(const MapDescription& map, std::string_view path, const WriteOptions& options)
{
    if (path.empty()) {
        throw ArgumentError("path", "the output file name is empty");
    }
    const MapFormat& format =
        options.format.empty() ? mapFormatForFile(path) : formatOf(options.format);
    if (path == kStandardOutputPath && !format.takesStandardOutput) {
        throw ArgumentError("path", std::string(format.name) +
                                        " needs a file: its tileset is written beside it, so "
                                        "standard output will not do");
    }
    MapRequest request;
    request.output = std::string(path);
    writeRequest(map, format, options, std::move(request));
}

void writeMap(const MapDescription& map, std::ostream& out, const WriteOptions& options)
{
    // With no file name to judge by, the first entry of mapFormats() is the default, so the order
    // of that list matters.
    const MapFormat& format =
        options.format.empty() ? *mapFormats().front() : formatOf(options.format);
    if (!format.takesStandardOutput) {
        throw ArgumentError("format", std::string(format.name) +
                                          " needs a file: its tileset is written beside it, so a "
                                          "stream will not do");
    }
    // Must outlive the writeRequest call, as the request holds only a pointer to it.
    StreamOutput stream(out);
    MapRequest request;
    request.output = "the stream";
    request.destination = &stream;
    writeRequest(map, format, options, std::move(request));
}

} // namespace gridora

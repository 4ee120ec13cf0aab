// SPDX-License-Identifier: MIT

#include "io/map_output.h"
#include "core/failures.h"
#include "io/pending_removal.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace gridora {

// Takes a map from its name to a closed output and words what goes wrong on the way.
// writeMapOutput() opens the output, and writeThrough() lets the caller's fill put bytes into a
// buffer over it, then flushes and closes. Failures travel outwards as exceptions:
// throwExplained() adds a cause, requireRoom() compares sizes worded by byteCount(), and
// writeMapOutput() adds the name where it is still missing.
std::string byteCount(std::uint64_t bytes, bool roundUp)
{
    constexpr std::uint64_t kStep = 1000;
    if (bytes < kStep) {
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    }
    constexpr std::array<const char*, 6> kUnits{"kB", "MB", "GB", "TB", "PB", "EB"};
    // Tenths of the unit, so that "needs" is never shown below what it needs
    // and "free" never above what is free.
    std::uint64_t unit = kStep;
    std::size_t index = 0;
    // Stops at EB at the latest, where the unit, 10^18, still fits 64 bits.
    while (index + 1 < kUnits.size() && bytes / unit >= kStep) {
        unit *= kStep;
        ++index;
    }
    const auto tenthsOf = [&](std::uint64_t of) {
        const std::uint64_t tenth = of / 10;
        // Dividing by a tenth of the unit avoids bytes * 10, which could overflow: 3900001 bytes
        // give 39 tenths of a MB, or 40 rounded up.
        return bytes / tenth + (roundUp && bytes % tenth != 0 ? 1 : 0);
    };
    std::uint64_t tenths = tenthsOf(unit);
    // 999.95 kB rounded up is 1.0 MB, not 1000.0 kB.
    if (tenths >= 10 * kStep && index + 1 < kUnits.size()) {
        // Counted again from bytes: 999950 gives 10000 tenths of a kB, then 9 and a remainder, so
        // 10 tenths of a MB.
        unit *= kStep;
        ++index;
        tenths = tenthsOf(unit);
    }
    std::array<char, 32> text{};
    const int n = std::snprintf(text.data(), text.size(), "%llu.%llu %s",
                                static_cast<unsigned long long>(tenths / 10),
                                static_cast<unsigned long long>(tenths % 10), kUnits[index]);
    return std::string(text.data(), static_cast<std::size_t>(n));
}

namespace {

// In the order of OpenCause; the missing folder's name follows its text.
constexpr std::array<std::string_view, 7> kCauseTexts{
    "no folder ",
    "a part of the path is a file, not a folder",
    "a loop of symbolic links",
    "the name is too long",
    "a read-only file system",
    "a folder",
    "a read-only file",
};
// Checks the length only; the order has to be kept by hand.
static_assert(kCauseTexts.size() == static_cast<std::size_t>(OpenCause::ReadOnlyFile) + 1);

} // namespace

void throwExplained(void (*raise)(int), int value, OpenCause cause, std::string_view folder)
{
    std::string why(kCauseTexts[static_cast<std::size_t>(cause)]);
    if (cause == OpenCause::MissingFolder) {
        why += folder;
    }
    why = " (" + why + ")";
    try {
        raise(value);
    } catch (const FileError& failure) {
        // Rebuilt as a FileError so that its code survives the longer message.
        throw FileError(failure.code(), failure.message() + why);
    } catch (const Failure& failure) {
        throw Failure(failure.message() + why);
    }
    std::abort(); // raise() always throws
}

void requireRoom(std::string_view name, std::uint64_t bytes, std::optional<std::uint64_t> free)
{
    // An exact fit passes, and an unknown free space refuses nothing.
    if (free && bytes > *free) {
        throw NamedFileFailure(name, "Disk Full (needs " + byteCount(bytes, true) + ", " +
                                         byteCount(*free, false) + " free)");
    }
}

void writeThrough(Output& output, const Buffering& buffering, const Fill& fill)
{
    WriteBuffer out(output, buffering.flushSize, buffering.writesPerBuffer);
    fill(out);
    out.finish();
    // Not reached when fill or finish() throws, so an output that replaces its target in close()
    // leaves the old file alone.
    output.close();
}

void writeMapOutput(std::string_view name, const Buffering& buffering, const Fill& fill,
                    std::optional<std::uint64_t> bytes)
{
    // A tileset written inside fill goes in with its map.
    const RenamesTogether together;
    try {
        writeThrough(*openMapOutput(name, bytes), buffering, fill);
    } catch (const NamedFileFailure&) {
        // Caught before its base class Failure, or the name would be put in front twice.
        throw;
    } catch (const Failure& failure) {
        throw NamedFileFailure(name == kStandardOutputName ? kStandardOutputTitle : name,
                               failure.message());
    }
}

} // namespace gridora

// SPDX-License-Identifier: MIT

#pragma once

#include "core/failures.h"
#include "io/output.h"
#include "io/write_buffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gridora {

// A failure that already names its file ("level.tmx: Access denied"), as a
// command-line tool reports it.
class NamedFileFailure : public Failure {
public:
    NamedFileFailure(std::string_view name, std::string_view message)
        : Failure(std::string(name) + ": " + std::string(message))
    {
    }
};

// Opens name for gridora-matrix, which writes wherever a command-line tool
// does: "-" is standard output; a character device or a FIFO (/dev/null, a
// terminal, NUL) is written straight through; anything else is a file that
// is replaced whole or not at all. The map goes into a temporary file beside
// it (NAME.gridora-XXXXXX), which close() renames over it; a failure, or a
// signal on the way, removes the temporary file and leaves the old one as it
// was. The new file keeps the old one's permissions (and its owner, where
// the process may set it), a symlink keeps pointing at it, and a read-only
// file is "Access denied". Where no temporary file can be made beside it, it
// is written in place, as the window writes its file. Where the map's bytes
// are given, a file system with less room refuses it before anything is
// made ("Disk Full (needs 1.6 GB, 3.9 MB free)", named), and the temporary
// file's blocks are reserved for them (BlockReservation). The name is looked
// up once for all of it. Throws the open failures.
[[nodiscard]] std::unique_ptr<Output> openMapOutput(std::string_view name,
                                                    std::optional<std::uint64_t> bytes = {});

// Whether openMapOutput() writes name straight through, not into a file it
// replaces: standard output, a character device or a FIFO.
[[nodiscard]] bool writtenStraightThrough(std::string_view name);

// Throws "Disk Full (needs 1.6 GB, 3.9 MB free)", named, where bytes do not
// fit into the free space of name's file system; nothing where that is not
// known.
void requireRoom(std::string_view name, std::uint64_t bytes, std::optional<std::uint64_t> free);

// Why an open failed, where gridora-matrix can say more than the run-time
// message; each platform tells it from its own error numbers.
enum class OpenCause {
    MissingFolder, // the folder named, which does not exist
    FileInPath,
    LinkLoop,
    NameTooLong,
    ReadOnlyMedium,
    Folder,
    ReadOnlyFile,
};

// Throws raise(value)'s failure with the cause after its message, as a
// person at a terminal needs it to put things right: "Invalid filename (no
// folder maps)". folder is the missing folder's name.
[[noreturn]] void throwExplained(void (*raise)(int), int value, OpenCause cause,
                                 std::string_view folder = {});

// A number of bytes as a person reads it: "812 bytes", "3.9 MB", "1.6 GB"
// (decimal units), rounded up or down.
[[nodiscard]] std::string byteCount(std::uint64_t bytes, bool roundUp);

// What writes an output's bytes into the buffer it is given.
using Fill = std::function<void(WriteBuffer&)>;

// Lets fill() write into a buffer over output, buffered as asked, writes
// what is left, and closes the output.
void writeThrough(Output& output, const Buffering& buffering, const Fill& fill);

// gridora-matrix's way: opens name as openMapOutput() does, for bytes where
// they are given, and a failure of the file names it, or "standard output".
// The files that fill() writes the same way go in with this one
// (RenamesTogether).
void writeMapOutput(std::string_view name, const Buffering& buffering, const Fill& fill,
                    std::optional<std::uint64_t> bytes = {});

} // namespace gridora

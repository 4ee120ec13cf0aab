// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string_view>

namespace gridora {

// A temporary file that an interruption must not leave behind, from its
// creation until it is renamed over its target: Ctrl-C, SIGTERM, a hang-up or
// a broken pipe removes it before the process ends as the signal ends it.
// kill -9 cannot be caught; the file then stays. Each platform has its own
// implementation.
class PendingRemoval {
public:
    explicit PendingRemoval(std::string_view path);
    PendingRemoval(const PendingRemoval&) = delete;
    PendingRemoval& operator=(const PendingRemoval&) = delete;
    // Forgets the file, whether it was renamed or removed meanwhile.
    ~PendingRemoval();

private:
    int m_slot;
};

// Runs step (a rename into place) with the removal held off, so that a
// signal meanwhile finds either the temporary file or the finished target,
// never a target moved aside. Returns what step returns. A signal that came
// before the step ends the process without it. On POSIX systems a signal
// that comes while a step succeeds is too late, and the process goes on; on
// Windows the console handler still ends it once the step is done.
[[nodiscard]] bool withRemovalHeld(const std::function<bool()>& step);

// While one lives, the files renamed into place go in as one: once the first
// rename has succeeded, a signal waits until the outermost of these ends and
// is then dropped on POSIX systems (Windows' handler waits as long), so that
// a map and its tileset are both new or both old. One may live inside another.
class RenamesTogether {
public:
    RenamesTogether();
    RenamesTogether(const RenamesTogether&) = delete;
    RenamesTogether& operator=(const RenamesTogether&) = delete;
    ~RenamesTogether();
};

} // namespace gridora

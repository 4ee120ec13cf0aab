// SPDX-License-Identifier: MIT

// The pending files on Windows: Ctrl-C, Ctrl-Break and a closed console run
// a handler on a thread of its own, which deletes them and lets the default
// handler end the process. The files are open with FILE_SHARE_DELETE, so the
// deletion takes effect when the process lets go of them.

#include "io/pending_removal.h"

#include "core/failures.h"
#include "io/windows/wide_name.h"

#include <array>
#include <mutex>
#include <string>
#include <windows.h>

namespace gridora {
namespace {

constexpr int kSlots = 8;

struct Table {
    // Recursive: renames that go in as one keep it from the first rename to
    // the last, through the removals and additions between.
    std::recursive_mutex mutex;
    std::array<std::wstring, kSlots> paths;
    std::array<bool, kSlots> used{};
    bool installed = false;
    int together = 0;
    // Held from the first rename among RenamesTogether until the last ends.
    std::unique_lock<std::recursive_mutex> commit{mutex, std::defer_lock};
};

Table& table()
{
    static Table pending;
    return pending;
}

BOOL WINAPI onControl(DWORD /*event*/)
{
    Table& pending = table();
    const std::lock_guard lock(pending.mutex);
    for (int i = 0; i < kSlots; ++i) {
        if (pending.used[static_cast<std::size_t>(i)]) {
            ::DeleteFileW(pending.paths[static_cast<std::size_t>(i)].c_str());
        }
    }
    return FALSE;
}

} // namespace

PendingRemoval::PendingRemoval(std::string_view path) : m_slot(-1)
{
    Table& pending = table();
    const std::lock_guard lock(pending.mutex);
    if (!pending.installed) {
        ::SetConsoleCtrlHandler(onControl, TRUE);
        pending.installed = true;
    }
    for (int i = 0; i < kSlots; ++i) {
        if (!pending.used[static_cast<std::size_t>(i)]) {
            pending.paths[static_cast<std::size_t>(i)] = wideName(path);
            pending.used[static_cast<std::size_t>(i)] = true;
            m_slot = i;
            return;
        }
    }
    throwRunTimeError(kTooManyOpenFiles);
}

PendingRemoval::~PendingRemoval()
{
    Table& pending = table();
    const std::lock_guard lock(pending.mutex);
    pending.used[static_cast<std::size_t>(m_slot)] = false;
}

bool withRemovalHeld(const std::function<bool()>& step)
{
    // The handler waits for the table, and so for the step.
    Table& pending = table();
    const std::lock_guard lock(pending.mutex);
    const bool done = step();
    if (done && pending.together > 0 && !pending.commit.owns_lock()) {
        pending.commit.lock();
    }
    return done;
}

RenamesTogether::RenamesTogether()
{
    Table& pending = table();
    const std::lock_guard lock(pending.mutex);
    ++pending.together;
}

RenamesTogether::~RenamesTogether()
{
    Table& pending = table();
    const std::lock_guard lock(pending.mutex);
    if (--pending.together == 0 && pending.commit.owns_lock()) {
        pending.commit.unlock();
    }
}

} // namespace gridora

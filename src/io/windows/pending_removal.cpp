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
    std::mutex mutex;
    std::array<std::wstring, kSlots> paths;
    std::array<bool, kSlots> used{};
    bool installed = false;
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
    const std::lock_guard lock(table().mutex);
    return step();
}

} // namespace gridora

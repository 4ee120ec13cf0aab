// SPDX-License-Identifier: MIT

// The pending files on POSIX systems: a fixed table a signal handler can
// read, changed only with the signals blocked, on the thread that makes the
// map. A writer thread takes none of the signals but a broken pipe, and runs
// only between the changes (after a file is opened, before it is renamed),
// so the handler never runs beside a change.

#include "io/pending_removal.h"

#include "core/failures.h"

#include <array>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <optional>
#include <pthread.h>
#include <unistd.h>

namespace gridora {
namespace {

constexpr std::array kSignals{SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int kSlots = 8;

struct Slot {
    std::array<char, PATH_MAX> path{};
    volatile sig_atomic_t used = 0;
};

std::array<Slot, kSlots> g_slots;
// What each signal did before: a handler of the program's own is still called.
std::array<struct sigaction, kSignals.size()> g_before{};
bool g_installed = false;
// How many RenamesTogether live, and once the first rename among them is
// done, the mask to go back to when the last ends. The map's thread alone
// touches them.
int g_together = 0;
std::optional<sigset_t> g_maskBeforeCommit;

void onSignal(int signal)
{
    for (Slot& slot : g_slots) {
        if (slot.used != 0) {
            ::unlink(slot.path.data());
        }
    }
    // From here on the signal ends the process as it would have, so that a
    // shell sees it (130 after Ctrl-C) and stops a loop; a handler of the
    // program's own that meets it again (a broken pipe) ends there.
    std::signal(signal, SIG_DFL);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        const auto before = g_before[i].sa_handler;
        if (kSignals[i] == signal && before != SIG_DFL && before != SIG_IGN) {
            before(signal);
        }
    }
    std::raise(signal);
}

// A signal that was ignored when the program started (nohup) stays ignored.
void install()
{
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], nullptr, &g_before[i]);
        if (g_before[i].sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = onSignal;
        action.sa_flags = SA_NODEFER;
        sigemptyset(&action.sa_mask);
        for (const int other : kSignals) {
            if (other != kSignals[i]) {
                sigaddset(&action.sa_mask, other);
            }
        }
        ::sigaction(kSignals[i], &action, nullptr);
    }
    g_installed = true;
}

// Keeps the signals away from the table while it changes.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kSignals) {
            sigaddset(&held, signal);
        }
        ::pthread_sigmask(SIG_BLOCK, &held, &m_before);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    ~SignalsHeld()
    {
        if (!m_kept) {
            ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
        }
    }

    // Leaves the signals held past this scope; returns the mask to go back to.
    [[nodiscard]] sigset_t keep() noexcept
    {
        m_kept = true;
        return m_before;
    }

private:
    sigset_t m_before{};
    bool m_kept = false;
};

// Whether one of the signals waits, held, for this thread or the process.
bool signalWaiting()
{
    sigset_t waiting;
    sigemptyset(&waiting);
    ::sigpending(&waiting);
    for (const int signal : kSignals) {
        if (sigismember(&waiting, signal) == 1) {
            return true;
        }
    }
    return false;
}

void dropWaitingSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kSignals) {
        sigaddset(&signals, signal);
    }
    const timespec now{};
    while (::sigtimedwait(&signals, nullptr, &now) > 0) {
    }
}

} // namespace

PendingRemoval::PendingRemoval(std::string_view path) : m_slot(-1)
{
    const SignalsHeld held;
    if (!g_installed) {
        install();
    }
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = g_slots[static_cast<std::size_t>(i)];
        if (slot.used == 0 && path.size() < slot.path.size()) {
            std::memcpy(slot.path.data(), path.data(), path.size());
            slot.path[path.size()] = '\0';
            slot.used = 1;
            m_slot = i;
            return;
        }
    }
    // Never more than a map and its tileset at once; a path too long for the
    // table is one no file can have.
    throwRunTimeError(kTooManyOpenFiles);
}

PendingRemoval::~PendingRemoval()
{
    const SignalsHeld held;
    g_slots[static_cast<std::size_t>(m_slot)].used = 0;
}

bool withRemovalHeld(const std::function<bool()>& step)
{
    SignalsHeld held;
    const bool committed = g_maskBeforeCommit.has_value();
    if (!committed && signalWaiting()) {
        // Stopped before the step: let through, the signal removes the
        // temporary file and ends the process.
        return false;
    }
    const bool done = step();
    if (!done || committed) {
        return done;
    }
    if (g_together > 0) {
        // The first of files that go in as one: the rest must follow it.
        g_maskBeforeCommit = held.keep();
    } else {
        // The new file is in place: a signal that came meanwhile is too late
        // to stop it, and ending by it would report a map not made.
        dropWaitingSignals();
    }
    return done;
}

RenamesTogether::RenamesTogether()
{
    ++g_together;
}

RenamesTogether::~RenamesTogether()
{
    if (--g_together == 0 && g_maskBeforeCommit) {
        // Every file is in place, or one failed and says so: either way a
        // signal that came meanwhile is too late to stop the change.
        dropWaitingSignals();
        ::pthread_sigmask(SIG_SETMASK, &*g_maskBeforeCommit, nullptr);
        g_maskBeforeCommit.reset();
    }
}

} // namespace gridora

// SPDX-License-Identifier: MIT

#include "cli/progress_display.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace gridora::cli {
namespace {

constexpr auto kHoldBack = std::chrono::seconds(1);
constexpr auto kRedraw = std::chrono::milliseconds(200);

// What ends the line on screen, ready for a signal handler to write: a
// carriage return, blanks over the line and a carriage return on a terminal,
// a line feed elsewhere. Empty while nothing is shown.
// Lock-free, so that a handler may read it, on whichever thread it runs.
std::array<char, 128> g_ending{};
std::atomic<std::size_t> g_endingLength = 0;
static_assert(std::atomic<std::size_t>::is_always_lock_free);

void writeEnding()
{
    const auto length = static_cast<unsigned>(g_endingLength.load());
    if (length > 0) {
#ifdef _WIN32
        static_cast<void>(::_write(2, g_ending.data(), length));
#else
        // Nothing is left to tell if standard error is gone.
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, g_ending.data(), length);
#endif
    }
}

#ifdef _WIN32
BOOL WINAPI onControl(DWORD /*event*/)
{
    writeEnding();
    return FALSE;
}

void endLineOnSignals()
{
    ::SetConsoleCtrlHandler(onControl, TRUE);
}
#else
// A broken pipe on standard error itself ends the process in writeEnding().
void onSignal(int signal)
{
    std::signal(signal, SIG_DFL);
    writeEnding();
    std::raise(signal);
}

// A signal that was ignored when the program started stays ignored.
void endLineOnSignals()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction before {};
        ::sigaction(signal, nullptr, &before);
        if (before.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = onSignal;
        action.sa_flags = SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}
#endif

} // namespace

ProgressDisplay::ProgressDisplay(std::FILE* stream, bool showAtOnce, bool terminal)
    : m_stream(stream), m_showAtOnce(showAtOnce), m_terminal(terminal)
{
    endLineOnSignals();
}

ProgressDisplay::~ProgressDisplay()
{
    if (m_terminal) {
        // Nothing of the display stays on the screen.
        std::fflush(m_stream);
        writeEnding();
    } else if (m_shown || m_showAtOnce) {
        // A log keeps the last line, ended.
        draw(m_done, m_total, Clock::now());
        std::fputc('\n', m_stream);
        std::fflush(m_stream);
    }
    g_endingLength = 0;
}

void ProgressDisplay::show(std::uint64_t done, std::uint64_t total)
{
    m_done = done;
    m_total = total;
    if (done >= total) {
        // The end: the destructor draws the last line, or wipes it.
        return;
    }
    const Clock::time_point now = Clock::now();
    if (!m_shown && !m_showAtOnce && now - m_start < kHoldBack) {
        return;
    }
    if (m_shown && now - m_lastDrawn < kRedraw) {
        return;
    }
    draw(done, total, now);
}

void ProgressDisplay::draw(std::uint64_t done, std::uint64_t total, Clock::time_point now)
{
    m_shown = true;
    m_lastDrawn = now;
    const double seconds = std::max(std::chrono::duration<double>(now - m_start).count(), 1e-6);
    const double rate = static_cast<double>(done) / seconds;
    const double fraction =
        total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    const auto left = static_cast<long long>(
        rate > 0 ? static_cast<double>(total - std::min(done, total)) / rate : 0.0);
    std::array<char, 96> line{};
    const int length =
        std::snprintf(line.data(), line.size(), "\r%5.1f%%  %8.1f M cells/s  %lld:%02lld left ",
                      100.0 * fraction, rate / 1e6, left / 60, left % 60);
    // The ending is made before the line goes out, so that a signal in
    // between wipes all of it.
    g_endingLength = 0;
    std::size_t ending = 0;
    if (m_terminal) {
        const auto width = static_cast<std::size_t>(std::max(length - 1, 0));
        g_ending[ending++] = '\r';
        std::memset(g_ending.data() + ending, ' ', width);
        ending += width;
        g_ending[ending++] = '\r';
    } else {
        g_ending[ending++] = '\n';
    }
    g_endingLength = ending;
    std::fputs(line.data(), m_stream);
    std::fflush(m_stream);
}

} // namespace gridora::cli

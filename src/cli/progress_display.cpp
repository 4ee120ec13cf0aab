// SPDX-License-Identifier: MIT

#include "cli/progress_display.h"

#include <algorithm>

namespace gridora::cli {
namespace {

constexpr auto kHoldBack = std::chrono::seconds(1);
constexpr auto kRedraw = std::chrono::milliseconds(200);

} // namespace

ProgressDisplay::ProgressDisplay(std::uint64_t totalCells, std::FILE* stream, bool showAtOnce)
    : ProgressMeter(totalCells), m_stream(stream), m_showAtOnce(showAtOnce)
{
}

ProgressDisplay::~ProgressDisplay()
{
    // The last line stays, ended, once anything was shown.
    if (m_shown || m_showAtOnce) {
        draw(done(), total(), Clock::now());
        std::fputc('\n', m_stream);
        std::fflush(m_stream);
    }
}

void ProgressDisplay::show(std::uint64_t done, std::uint64_t total)
{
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
    std::fprintf(m_stream, "\r%5.1f%%  %8.1f M cells/s  %lld:%02lld left ", 100.0 * fraction,
                 rate / 1e6, left / 60, left % 60);
    std::fflush(m_stream);
}

} // namespace gridora::cli

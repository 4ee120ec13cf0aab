// SPDX-License-Identifier: MIT

#pragma once

#include "gridora/write.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace gridora::cli {

// The one-line progress display on standard error: percent done, cells per
// second and time left, redrawn a few times a second. Held back for the
// first second unless asked for, so short runs stay silent. On a terminal
// the line is wiped when the run ends, and when a signal ends it; elsewhere
// (a log) the last line stays, ended.
class ProgressDisplay final : public Progress {
public:
    ProgressDisplay(std::FILE* stream, bool showAtOnce, bool terminal);
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;
    ~ProgressDisplay() override;

    void show(std::uint64_t done, std::uint64_t total) override;

private:
    using Clock = std::chrono::steady_clock;

    void draw(std::uint64_t done, std::uint64_t total, Clock::time_point now);

    std::FILE* m_stream;
    std::uint64_t m_done = 0;
    std::uint64_t m_total = 0;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastDrawn{};
    bool m_shown = false;
    bool m_showAtOnce;
    bool m_terminal;
};

} // namespace gridora::cli

// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace gridora {

// Counts the cells of a generation as they are written and hands the count
// to show() every so often; cheap enough to be told after every row.
class ProgressMeter {
public:
    explicit ProgressMeter(std::uint64_t totalCells) noexcept : m_total(totalCells) {}
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;
    virtual ~ProgressMeter() = default;

    void advance(std::uint64_t cells)
    {
        m_done += cells;
        if (m_done >= m_nextShow) {
            m_nextShow = m_done + kCellsBetweenLooks;
            show(m_done, m_total);
        }
    }

    [[nodiscard]] std::uint64_t done() const noexcept { return m_done; }
    [[nodiscard]] std::uint64_t total() const noexcept { return m_total; }

protected:
    virtual void show(std::uint64_t done, std::uint64_t total) = 0;

private:
    static constexpr std::uint64_t kCellsBetweenLooks = std::uint64_t{1} << 18;

    std::uint64_t m_total;
    std::uint64_t m_done = 0;
    std::uint64_t m_nextShow = kCellsBetweenLooks;
};

} // namespace gridora

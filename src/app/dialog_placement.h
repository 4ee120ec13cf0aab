// SPDX-License-Identifier: MIT

#pragma once

#include "app/window_layout.h"

namespace gridora {

struct Size {
    int width = 0;
    int height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

// What a window manager's frame adds on each side of a window's client area.
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] bool isNull() const noexcept
    {
        return left == 0 && top == 0 && right == 0 && bottom == 0;
    }
    // How much wider and taller the frame makes the window.
    [[nodiscard]] Size extent() const noexcept { return {left + right, top + bottom}; }

    friend bool operator==(const Margins&, const Margins&) = default;
};

// Where a dialog's client area goes for its frame to be centred on the
// screen's area, moved right or down where the frame would stick out at the
// left or the top. The dialog is placed by its client area, so that the
// frame lands where it is meant to even while the toolkit does not know it.
[[nodiscard]] Rect centredClientRect(const Rect& area, Size client, const Margins& frame) noexcept;

// A dialog's watch for its own frame once it is shown. The frame becomes
// known a little after the dialog is mapped, without an event of its own,
// and may be reported wrong for a while: a frame that does not hold the
// window, or the right size with no offset, until the dialog next moves.
// So a frame counts once two looks in a row agree on it, and one as large
// as the likely frame (that of another window of the program) leaves the
// likely one be. The dialog is placed again until it has sat centred for a
// few looks; after that, where the user moves it is where it stays.
class FrameWatch {
public:
    static constexpr int kLooks = 100;
    static constexpr int kCentredLooks = 3;

    enum class Step { Wait, Place, Stop };
    struct Look {
        Step step = Step::Wait;
        Rect place; // where the client area goes, for Place

        friend bool operator==(const Look&, const Look&) = default;
    };

    explicit FrameWatch(const Margins& likely) noexcept : m_margins(likely) {}

    // The frame as last known: the dialog's own, or else the likely one.
    [[nodiscard]] const Margins& margins() const noexcept { return m_margins; }

    // One look: the frame the toolkit reports now (null where it knows
    // none, or reports one that does not hold the window), the client area
    // where it is now, and the screen's area.
    [[nodiscard]] Look look(const Margins& seen, const Rect& client, const Rect& area) noexcept;

private:
    Margins m_margins;
    Margins m_lastSeen;
    int m_looks = 0;
    int m_centredLooks = 0;
};

} // namespace gridora

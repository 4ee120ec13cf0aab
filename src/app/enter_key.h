// SPDX-License-Identifier: MIT

#pragma once

#include <utility>

namespace gridora {

// Enter on the generate button: it presses the button when the key is
// released, and only for a press the button saw itself while it had the
// focus. So the Enter that closed a dialog, held down and let go on the
// button, does not count, nor do the repeats of a key held down.
class EnterKeyRule {
public:
    void pressed(bool autoRepeat) noexcept
    {
        if (!autoRepeat) {
            m_pressed = true;
        }
    }

    // Whether this release presses the button.
    [[nodiscard]] bool released(bool autoRepeat) noexcept
    {
        return !autoRepeat && std::exchange(m_pressed, false);
    }

    void focusLost() noexcept { m_pressed = false; }

private:
    bool m_pressed = false;
};

} // namespace gridora

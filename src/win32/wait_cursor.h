// SPDX-License-Identifier: MIT

#pragma once

#include <windows.h>

namespace gridora::win32 {

// The wait cursor while a click's work runs on the window's thread, which
// takes no messages meanwhile; the cursor before it comes back after.
class WaitCursor {
public:
    WaitCursor() noexcept : m_previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { SetCursor(m_previous); }

private:
    HCURSOR m_previous;
};

} // namespace gridora::win32

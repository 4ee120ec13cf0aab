// SPDX-License-Identifier: MIT

#pragma once

#include <QGuiApplication>

namespace gridora::ui {

// The wait cursor for as long as it lives, however the work ends.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace gridora::ui

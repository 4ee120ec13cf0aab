// SPDX-License-Identifier: MIT

#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace gridora::ui {

// The one place where an event handler's failure is caught: Qt's libraries
// here are built without exception support, so nothing may unwind through
// them. Each slot Qt calls runs its handler through deliver().
class EventDelivery {
public:
    using ExceptionHandler = std::function<void(std::exception_ptr)>;

    explicit EventDelivery(ExceptionHandler handler) : m_handler(std::move(handler)) {}

    template <typename Handler> void deliver(Handler&& handler) noexcept
    {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            m_handler(std::current_exception());
        }
    }

private:
    ExceptionHandler m_handler;
};

} // namespace gridora::ui

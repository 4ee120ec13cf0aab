// SPDX-License-Identifier: MIT

#pragma once

#include "app/caught_failure.h"

#include <functional>
#include <utility>

namespace gridora::ui {

// Where an event handler's failure is caught: Qt's libraries here are built
// without exception support, so nothing may unwind through them. Each slot
// Qt calls runs its handler through deliver(), which hands a failure on as
// a value.
class EventDelivery {
public:
    using FailureHandler = std::function<void(const CaughtFailure&)>;

    explicit EventDelivery(FailureHandler handler) : m_handler(std::move(handler)) {}

    template <typename Handler> void deliver(Handler&& handler) noexcept
    {
        if (const auto failure = catchFailure(std::forward<Handler>(handler))) {
            m_handler(*failure);
        }
    }

private:
    FailureHandler m_handler;
};

} // namespace gridora::ui

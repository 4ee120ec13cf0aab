// SPDX-License-Identifier: MIT

#pragma once

#include "app/caught_failure.h"
#include "app/error_message.h"

#include <functional>
#include <string_view>
#include <utility>

namespace gridora {

// Exit statuses: every normal end and Cancel in the error dialog, and OK
// after a failure during start-up.
inline constexpr int kNormalExitCode = 0;
inline constexpr int kKilledExitCode = 0;
inline constexpr int kStartUpFailureExitCode = 217;

// What the user chose in the error dialog: OK, or Cancel (Escape and closing
// the dialog count as Cancel).
enum class ErrorAnswer { Ignore, Kill };

// Where a failure came from: an event handler while the event loop runs, or
// start-up, before it.
enum class FailurePhase { EventLoop, StartUp };

// What follows a failure: the program goes on, or ends at once with the status.
struct FailureOutcome {
    bool endsProgram = false;
    int exitCode = kNormalExitCode;

    friend bool operator==(const FailureOutcome&, const FailureOutcome&) = default;
};

// The application's handling of every failure that reaches the user: the
// error dialog's text goes to ask(), which shows the dialog and waits for
// the answer. A failure while one is being handled ends the program at once,
// without a dialog.
class FailureHandling {
public:
    using Ask = std::function<ErrorAnswer(std::string_view dialogText)>;

    FailureHandling(Ask ask, LocaleDecoder fromLocale)
        : m_ask(std::move(ask)), m_fromLocale(fromLocale)
    {
    }

    [[nodiscard]] FailureOutcome handle(const CaughtFailure& failure, FailurePhase phase);

    [[nodiscard]] bool handling() const noexcept { return m_handling; }

private:
    Ask m_ask;
    LocaleDecoder m_fromLocale;
    bool m_handling = false;
};

// The outcome of an answer in the dialog, for a failure from phase.
[[nodiscard]] constexpr FailureOutcome outcomeOf(ErrorAnswer answer, FailurePhase phase) noexcept
{
    if (answer == ErrorAnswer::Kill) {
        return {true, kKilledExitCode};
    }
    if (phase == FailurePhase::StartUp) {
        return {true, kStartUpFailureExitCode};
    }
    return {false, kNormalExitCode};
}

} // namespace gridora

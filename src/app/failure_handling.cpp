// SPDX-License-Identifier: MIT

#include "app/failure_handling.h"

#include "app/error_message.h"

#include <string>

namespace gridora {

FailureOutcome FailureHandling::handle(const CaughtFailure& failure, FailurePhase phase)
{
    // A second failure while the dialog is up: the program cannot tell what
    // state it is in, so it ends without a word.
    if (m_handling) {
        return {true, kKilledExitCode};
    }
    const std::string text = errorDialogText(shownMessage(failure), m_fromLocale);
    m_handling = true;
    struct Lowered {
        bool& flag;
        ~Lowered() { flag = false; }
    } lowered{m_handling};
    return outcomeOf(m_ask(text), phase);
}

} // namespace gridora

// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <exception>
#include <string>
#include <string_view>

namespace gridora::ui {

// What the user chose in the error dialog.
enum class ErrorAnswer { Ignore, Kill };

// The failure's message as the dialog shows it: made valid UTF-8 (from the
// locale's encoding) and ended with a full stop unless empty or ended already.
[[nodiscard]] std::string dialogMessage(std::string_view message);

// The dialog's whole text: the message, two carriage returns, the OK
// sentence, one carriage return, the Cancel sentence.
[[nodiscard]] std::string errorDialogText(std::string_view message);

// A failure's message for the dialog. A field text quoted in it is wrapped in
// a Unicode first-strong isolate, so that nothing typed into a field can
// reorder the words around it; every visible character stays as it is.
[[nodiscard]] std::string shownMessage(const std::exception_ptr& failure);

// Shows the modal error dialog, centred in the screen's available area and
// never larger than it, captioned with the application title, and waits for
// OK (Ignore) or Cancel (Kill). A message too long for the screen wraps at
// any character and scrolls.
[[nodiscard]] ErrorAnswer showErrorDialog(const QString& title, std::string_view message);

} // namespace gridora::ui

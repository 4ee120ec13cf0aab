// SPDX-License-Identifier: MIT

#pragma once

#include "app/failure_handling.h"

#include <QString>
#include <string>
#include <string_view>

namespace gridora::ui {

// Text in the locale's encoding as UTF-8, as Qt decodes it.
[[nodiscard]] std::string fromLocale(std::string_view text);

// Shows the modal error dialog with the dialog's text (its lines ended by
// carriage returns), centred in the screen's available area and never larger
// than it, captioned with the application title, and waits for OK (Ignore)
// or Cancel (Kill). A text too long for the screen wraps at any character
// and scrolls. Ctrl+C puts the text on the clipboard, a line feed for each
// carriage return.
[[nodiscard]] ErrorAnswer showErrorDialog(const QString& title, std::string_view text);

} // namespace gridora::ui

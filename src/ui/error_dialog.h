#pragma once

#include <QString>
#include <string>
#include <string_view>

class QWidget;

namespace gridora::ui {

// What the user chose in the error dialog.
enum class ErrorAnswer { Ignore, Kill };

// The failure's message as the dialog shows it: made valid UTF-8 (from the
// locale's encoding) and ended with a full stop unless empty or ended already.
[[nodiscard]] std::string dialogMessage(std::string_view message);

// The dialog's whole text: the message, two carriage returns, the OK
// sentence, one carriage return, the Cancel sentence.
[[nodiscard]] std::string errorDialogText(std::string_view message);

// Shows the modal error dialog, centred on the screen, captioned with the
// application title, and waits for OK (Ignore) or Cancel (Kill).
[[nodiscard]] ErrorAnswer showErrorDialog(const QString& title, std::string_view message);

} // namespace gridora::ui

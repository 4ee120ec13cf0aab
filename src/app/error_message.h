// SPDX-License-Identifier: MIT

#pragma once

#include "app/caught_failure.h"

#include <string>
#include <string_view>

namespace gridora {

// The error dialog's sentences after the message.
inline constexpr std::string_view kIgnoreSentence = "Press OK to ignore and risk data corruption.";
inline constexpr std::string_view kKillSentence = "Press Cancel to kill the program.";

// Turns text in the system's own encoding into UTF-8; each front end has
// the platform's.
using LocaleDecoder = std::string (*)(std::string_view text);

// Whether text is well-formed UTF-8: no stray, overlong or cut-short
// sequence, no surrogate, nothing above U+10FFFF.
[[nodiscard]] bool isValidUtf8(std::string_view text) noexcept;

// The failure's message as the dialog shows it: made valid UTF-8 (from the
// system's encoding) and ended with a full stop unless empty or ended already.
[[nodiscard]] std::string dialogMessage(std::string_view message, LocaleDecoder fromLocale);

// The dialog's whole text: the message, two carriage returns, the OK
// sentence, one carriage return, the Cancel sentence.
[[nodiscard]] std::string errorDialogText(std::string_view message, LocaleDecoder fromLocale);

// Whether text holds a character that can reorder the text around it: a
// right-to-left letter or a directional control (mark, embedding, override,
// isolate). Bytes that are not UTF-8 count as none.
[[nodiscard]] bool canReorderAround(std::string_view text) noexcept;

// A failure's message for the dialog. A field text quoted in it that could
// reorder the words around it is wrapped in a Unicode first-strong isolate;
// any other message stays byte for byte as it was raised.
[[nodiscard]] std::string shownMessage(const CaughtFailure& failure);

} // namespace gridora

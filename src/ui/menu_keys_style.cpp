// SPDX-License-Identifier: MIT

#include "ui/menu_keys_style.h"

namespace gridora::ui {

// Answers yes to the hint that lets Alt alone reach the menu bar, and leaves every other hint to
// QProxyStyle.
int MenuKeysStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const
{
    if (hint == QStyle::SH_MenuBar_AltKeyNavigation) {
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace gridora::ui

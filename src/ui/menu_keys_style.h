// SPDX-License-Identifier: MIT

#pragma once

#include <QProxyStyle>

namespace gridora::ui {

// The platform style, with Alt alone taking the keyboard to the menu bar.
class MenuKeysStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

} // namespace gridora::ui

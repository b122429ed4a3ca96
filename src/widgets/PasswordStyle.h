#pragma once
#include <QProxyStyle>

class QLineEdit;

// Masks a password box with "*" as the login window always did. A style rather than a style
// sheet, because a style sheet on the box would override the focus colours set in its palette.
class PasswordStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    // Makes `box` a password box: its text hidden behind "*" from the first keystroke.
    static void mask(QLineEdit* box);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

/*
 * Masks a line edit with '*' through a proxy style that the box itself owns.
 */
#include "widgets/PasswordStyle.h"

#include <QLineEdit>

void PasswordStyle::mask(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
    auto* style = new PasswordStyle;
    style->setParent(box);
    box->setStyle(style);
}

int PasswordStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const
{
    if (hint == SH_LineEdit_PasswordCharacter)
        return '*';
    // A delay of 0 hides each typed character at once instead of showing it briefly.
    if (hint == SH_LineEdit_PasswordMaskDelay)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

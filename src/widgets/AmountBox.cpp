#include "widgets/AmountBox.h"

#include "core/AmountText.h"
#include "core/KeystrokeFilters.h"

#include <QFocusEvent>

AmountBox::AmountBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(shownLength);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only what the user types is filtered; amounts the form puts in are already shown "#,##0".
    connect(this, &QLineEdit::textEdited, this, &AmountBox::filterTyped);
}

double AmountBox::amount() const
{
    return AmountText::parseAmount(text());
}

void AmountBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
}

void AmountBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A menu, a message box or another window taking the focus is not the clerk leaving the box.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    m_limit = shownLength;
    setText(AmountText::formatAmount(amount()));
    emit amountLeft();
}

void AmountBox::filterTyped(const QString& text)
{
    if (text.size() <= 1)
        m_limit = typingLength;
    const KeystrokeFilters::Edit e = KeystrokeFilters::numericFilter(text, cursorPosition(), m_limit);
    if (e.text != text) {
        setText(e.text);
        setCursorPosition(e.caret);
    }
}

#include "widgets/DateBox.h"

#include "core/DateHelpers.h"
#include "core/KeystrokeFilters.h"
#include "core/Prompter.h"
#include "widgets/WidgetsLog.h"

#include <QFocusEvent>
#include <QTimer>

namespace {
// Set while a refused box pulls the focus back: the box that loses it then is not being left by
// the clerk, and two refused boxes must not pull the focus from each other for ever.
bool takingFocusBack = false;
} // namespace

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &DateBox::filterTyped);
}

bool DateBox::checkEntry()
{
    const DateHelpers::DateCheck r = DateHelpers::checkDateEntry(text());
    if (!r.ok) {
        refuse(r.message);
        return false;
    }
    if (r.text != text())
        setText(r.text);
    emit dateAccepted();
    return true;
}

QDate DateBox::date() const
{
    return DateHelpers::storedDate(text());
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason || takingFocusBack)
        return;
    const DateHelpers::DateCheck r = DateHelpers::checkDateEntry(text());
    if (r.ok) {
        if (r.text != text())
            setText(r.text);
        emit dateAccepted();
        return;
    }
    // A modal message inside a focus change leaves the clicked widget half-pressed; report it
    // once the change is done.
    QTimer::singleShot(0, this, [this, message = r.message] { refuse(message); });
}

void DateBox::filterTyped(const QString& text)
{
    const KeystrokeFilters::Edit e = KeystrokeFilters::dateDigitFilter(text, cursorPosition());
    if (e.text != text) {
        setText(e.text);
        setCursorPosition(e.caret);
    }
}

void DateBox::refuse(const QString& message)
{
    if (m_prompter)
        m_prompter->message(m_title, message);
    else
        qCWarning(lcWidgets) << "date box" << objectName() << "refused" << text() << message;
    takingFocusBack = true;
    setFocus(Qt::OtherFocusReason);
    takingFocusBack = false;
    selectAll();
    emit dateRefused(message);
}

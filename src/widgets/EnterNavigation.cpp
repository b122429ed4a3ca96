#include "widgets/EnterNavigation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

EnterNavigation::EnterNavigation(QWidget* form) : QObject(form), m_form(form)
{
    // Key events go to the focused box, not to the form, so the preview has to sit in front of
    // the whole application and pick out the form's own widgets.
    qApp->installEventFilter(this);
}

void EnterNavigation::keepCase(QWidget* box)
{
    if (!box || m_keepCase.contains(box))
        return;
    m_keepCase.insert(box);
    connect(box, &QObject::destroyed, this, [this](QObject* gone) { m_keepCase.remove(gone); });
}

QWidget* EnterNavigation::nextInTabOrder(QWidget* from, QWidget* form)
{
    if (!from || !form)
        return nullptr;
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w != form && !form->isAncestorOf(w))
            continue;
        // A widget with a focus proxy takes no focus of its own; its proxy has its own place.
        if (w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (!w->isEnabled() || !w->isVisibleTo(form))
            continue;
        return w;
    }
    return nullptr;
}

void EnterNavigation::selectWholeText(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->selectAll();
}

bool EnterNavigation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_form || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->hasFocus() || (w != m_form && !m_form->isAncestorOf(w)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);

    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !keepsEnter(w)) {
        if (QWidget* next = nextInTabOrder(w, m_form)) {
            next->setFocus(Qt::TabFocusReason);
            selectWholeText(next);
        }
        return true;
    }

    if (upperCases(w)) {
        const QString upper = key->text().toUpper();
        if (upper != key->text()) {
            QKeyEvent upperKey(key->type(), key->key(), key->modifiers(), upper, key->isAutoRepeat(), key->count());
            QCoreApplication::sendEvent(w, &upperKey);
            key->setAccepted(upperKey.isAccepted());
            return true;
        }
    }
    return false;
}

bool EnterNavigation::keepsEnter(QWidget* w) const
{
    // Check boxes and radio buttons move on like boxes; buttons that act on Enter keep it.
    if (qobject_cast<QAbstractButton*>(w))
        return w->inherits("QPushButton") || w->inherits("QToolButton");
    return qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

bool EnterNavigation::upperCases(QWidget* w) const
{
    auto* edit = qobject_cast<QLineEdit*>(w);
    return edit && !edit->isReadOnly() && edit->echoMode() == QLineEdit::Normal && !m_keepCase.contains(w);
}

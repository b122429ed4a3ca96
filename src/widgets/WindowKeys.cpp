#include "widgets/WindowKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

WindowKeys::WindowKeys(QWidget* window, std::function<void()> close)
    : QObject(window), m_window(window), m_close(std::move(close))
{
    // Keys a control leaves alone travel up to the window, where this filter meets them.
    window->installEventFilter(this);
}

WindowKeys* WindowKeys::install(QWidget* window, std::function<void()> close)
{
    return window ? new WindowKeys(window, std::move(close)) : nullptr;
}

QPushButton* WindowKeys::defaultButton(QWidget* window)
{
    if (!window)
        return nullptr;
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (b->isDefault() && b->isVisibleTo(window) && b->isEnabled())
            return b;
    return nullptr;
}

bool WindowKeys::keepsEnter(const QWidget* focus)
{
    if (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus))
        return true;
    if (const auto* combo = qobject_cast<const QComboBox*>(focus))
        return combo->isEditable();
    if (const auto* text = qobject_cast<const QTextEdit*>(focus))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus))
        return !plain->isReadOnly();
    return false;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;

    if (key->key() == Qt::Key_Escape) {
        if (!m_close)
            return false;
        m_close();
        return true;
    }
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;

    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != m_window && !m_window->isAncestorOf(focus))
        return false;
    if (auto* button = qobject_cast<QPushButton*>(focus); button && button->isEnabled()) {
        button->click();
        return true;
    }
    if (focus && keepsEnter(focus))
        return false;
    if (QPushButton* button = defaultButton(m_window)) {
        button->click();
        return true;
    }
    return false;
}

/*
 * Gives plain windows dialog-style keys through an event filter on the window. Enter clicks the
 * focused button; otherwise it is left to a text control that keeps it, or else it clicks the
 * default button. Escape runs the close action. Two shortcuts that work anywhere in the window
 * turn the tabs, skipping disabled or hidden ones.
 */
#include "widgets/WindowKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

// Parented to the window, the object is destroyed with it.
WindowKeys::WindowKeys(QWidget* window, std::function<void()> close)
    : QObject(window), m_window(window), m_close(std::move(close))
{
    // Keys a control leaves alone travel up to the window, where this filter meets them.
    window->installEventFilter(this);
    // Ctrl+Tab is taken before any control sees it: a date box would move between its day, month
    // and year with it, and from a button outside the tabs the key never reaches them.
    if (window->findChild<QTabWidget*>()) {
        const auto turnOn = [this, window](const QKeySequence& keys, bool forward) {
            auto* shortcut = new QShortcut(keys, window);
            // Active while the focus is anywhere inside the window, not only on the tabs.
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            connect(shortcut, &QShortcut::activated, this, [this, forward] { turnTabs(forward); });
        };
        turnOn(QKeySequence(Qt::CTRL | Qt::Key_Tab), true);
        // Shift turns Tab into Backtab, so the backward sequence names Key_Backtab.
        turnOn(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), false);
    }
}

WindowKeys* WindowKeys::install(QWidget* window, std::function<void()> close)
{
    // A null window gets no object, and nullptr comes back.
    return window ? new WindowKeys(window, std::move(close)) : nullptr;
}

QPushButton* WindowKeys::defaultButton(QWidget* window)
{
    if (!window)
        return nullptr;
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    // The first match in findChildren's order wins; a default button that is hidden or disabled is
    // passed over.
    for (QPushButton* b : buttons)
        if (b->isDefault() && b->isVisibleTo(window) && b->isEnabled())
            return b;
    return nullptr;
}

QTabWidget* WindowKeys::tabsToTurn() const
{
    // Walks up from the focus, stopping short of the window, so with nested tabs the innermost
    // ones around the focus turn.
    for (QWidget* w = QApplication::focusWidget(); w && w != m_window; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs;
    for (QTabWidget* tabs : m_window->findChildren<QTabWidget*>())
        if (tabs->isVisibleTo(m_window))
            return tabs;
    return nullptr;
}

void WindowKeys::turnTabs(bool forward)
{
    QTabWidget* tabs = tabsToTurn();
    // Tabs that are off (a window at work) stay where they are.
    if (!tabs || !tabs->isEnabled() || !tabs->tabBar()->isEnabled() || tabs->count() < 2)
        return;
    const int count = tabs->count();
    int index = tabs->currentIndex();
    for (int step = 1; step < count; ++step) {
        // Adding count - 1 steps back without going negative: with 4 tabs, back from 0 gives 3 and
        // forward from 3 gives 0. The loop takes at most count - 1 steps, so the current tab is
        // never picked again, and with no other usable tab nothing changes.
        index = (index + (forward ? 1 : count - 1)) % count;
        if (tabs->isTabEnabled(index) && tabs->isTabVisible(index)) {
            tabs->setCurrentIndex(index);
            return;
        }
    }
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
    // Any modifier other than the keypad one leaves the key alone here, so Ctrl+Enter and
    // Shift+Escape are not acted on. Keypad Enter carries the keypad modifier and still counts.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;

    if (key->key() == Qt::Key_Escape) {
        // Returning false lets Escape travel on as if it had not been filtered.
        if (!m_close)
            return false;
        m_close();
        return true;
    }
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;

    QWidget* focus = QApplication::focusWidget();
    // Focus inside another window means the key is not this window's to act on.
    if (focus && focus != m_window && !m_window->isAncestorOf(focus))
        return false;
    if (auto* button = qobject_cast<QPushButton*>(focus); button && button->isEnabled()) {
        button->click();
        return true;
    }
    // Checked after the button case, so a focused button always takes Enter.
    if (focus && keepsEnter(focus))
        return false;
    if (QPushButton* button = defaultButton(m_window)) {
        button->click();
        return true;
    }
    return false;
}

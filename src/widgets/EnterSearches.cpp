/*
 * bind creates one filter object owned by the search button and installs it on each criterion box
 * and on each line edit inside those boxes.
 */
#include "widgets/EnterSearches.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

EnterSearches::EnterSearches(QAbstractButton* search) : QObject(search), m_search(search) {}

void EnterSearches::bind(QAbstractButton* search, const QList<QWidget*>& criteria)
{
    if (!search)
        return;
    auto* keys = new EnterSearches(search);
    for (QWidget* box : criteria) {
        if (!box)
            continue;
        box->installEventFilter(keys);
        // A date or spin box types into a text box of its own, which sees the key first.
        for (QLineEdit* inner : box->findChildren<QLineEdit*>())
            inner->installEventFilter(keys);
    }
}

bool EnterSearches::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad modifier is masked out so that keypad Enter counts. Any other modifier lets the
    // key through to the box.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // The QPointer guards against a button that has already been destroyed.
    if (!m_search || !m_search->isVisible() || !m_search->isEnabled())
        return false;
    m_search->click();
    return true;
}

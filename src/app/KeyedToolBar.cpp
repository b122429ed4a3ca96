#include "app/KeyedToolBar.h"

#include <QAction>

KeyedToolBar::KeyedToolBar(const QString& objectName, const QList<Entry>& entries, QWidget* parent) : QToolBar(parent)
{
    setObjectName(objectName);
    setWindowTitle(objectName);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The modes decide when a toolbar shows; the frame's context menu must not.
    toggleViewAction()->setEnabled(false);
    for (const Entry& e : entries) {
        auto* a = new QAction(e.caption, this);
        a->setObjectName(e.key);
        if (!e.toolTip.isEmpty())
            a->setToolTip(e.toolTip);
        a->setSeparator(e.kind == Entry::Separator);
        addAction(a);
        if (e.kind == Entry::Hidden)
            a->setVisible(false);
        if (e.kind != Entry::Separator) {
            const QString key = e.key;
            connect(a, &QAction::triggered, this, [this, key] { emit keyTriggered(key); });
        }
        m_positions.append(a);
    }
}

QAction* KeyedToolBar::at(int position) const
{
    return position >= 1 && position <= m_positions.size() ? m_positions.at(position - 1) : nullptr;
}

QAction* KeyedToolBar::action(const QString& key) const
{
    for (QAction* a : m_positions)
        if (!key.isEmpty() && a->objectName() == key)
            return a;
    return nullptr;
}

bool KeyedToolBar::isEnabled(const QString& key) const
{
    const QAction* a = action(key);
    return a && a->isEnabled();
}

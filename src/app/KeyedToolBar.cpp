/*
 * Builds a non-movable toolbar from a list of entries and keeps three views of it. m_positions
 * holds every top-level entry in order, including separators and hidden buttons, which is what
 * at() and count() index. m_commands pairs each button or drop-down entry that has a command with
 * that command; it serves commandOf and actionsOf and connects the entry's trigger to
 * commandTriggered. Drop-down entries, added later through addDropDown, join m_commands but never
 * m_positions.
 */
#include "app/KeyedToolBar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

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
        // A separator still gets an action and a position, so the positions of later buttons count
        // it.
        a->setSeparator(e.kind == Entry::Separator);
        addAction(a);
        // A hidden entry keeps its position and its command; only its button is not shown.
        if (e.kind == Entry::Hidden)
            a->setVisible(false);
        if (e.kind != Entry::Separator)
            bind(a, e);
        m_positions.append(a);
    }
}

void KeyedToolBar::bind(QAction* action, const Entry& entry)
{
    // An entry without a command stays clickable but emits nothing.
    if (!entry.command)
        return;
    const Command command = *entry.command;
    m_commands.append({action, command});
    connect(action, &QAction::triggered, this, [this, command] { emit commandTriggered(command); });
}

QMenu* KeyedToolBar::addDropDown(const QString& ownerKey, const QList<Entry>& entries)
{
    QAction* owner = action(ownerKey);
    auto* menu = new QMenu(this);
    menu->setObjectName(ownerKey + QStringLiteral("_menu"));
    for (const Entry& e : entries) {
        QAction* a = menu->addAction(e.caption);
        a->setObjectName(e.key);
        bind(a, e);
        m_dropDownEntries.append(a);
    }
    owner->setMenu(menu);
    // With MenuButtonPopup, clicking the button itself still runs its own command, and only the
    // arrow opens the drop-down.
    if (auto* tool = qobject_cast<QToolButton*>(widgetForAction(owner)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);
    return menu;
}

QAction* KeyedToolBar::at(int position) const
{
    // Positions are 1-based: position 1 is m_positions[0]. Zero, negative or past-the-end
    // positions give nullptr.
    return position >= 1 && position <= m_positions.size() ? m_positions.at(position - 1) : nullptr;
}

QAction* KeyedToolBar::action(const QString& key) const
{
    for (QAction* a : m_positions)
        if (!key.isEmpty() && a->objectName() == key)
            return a;
    return nullptr;
}

std::optional<Command> KeyedToolBar::commandOf(const QString& key) const
{
    if (key.isEmpty())
        return std::nullopt;
    // A toolbar button with the key wins at once. Otherwise the first drop-down entry found with
    // that key is returned.
    std::optional<Command> fromEntry;
    for (const auto& [a, command] : m_commands)
        if (a->objectName() == key) {
            if (m_positions.contains(a))
                return command;
            if (!fromEntry)
                fromEntry = command;
        }
    return fromEntry;
}

QList<QAction*> KeyedToolBar::actionsOf(Command command) const
{
    QList<QAction*> list;
    for (const auto& [a, c] : m_commands)
        if (c == command)
            list << a;
    return list;
}

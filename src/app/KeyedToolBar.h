#pragma once
#include "login/Command.h"

#include <QList>
#include <QToolBar>
#include <optional>
#include <utility>

class QAction;
class QMenu;

// A toolbar whose entries are addressed the way the program's commands think of them: by a
// 1-based position (separators count), by the command a button runs and by a key. Each entry is
// a QAction child of the toolbar whose objectName is its key, so the same key may live on two
// toolbars without clashing. A button may carry a drop-down whose entries run commands too.
class KeyedToolBar : public QToolBar
{
    Q_OBJECT

public:
    struct Entry
    {
        QString key;
        QString caption;
        QString toolTip;
        enum Kind { Button, Separator, Hidden } kind = Button;
        // What clicking it runs; none for a separator and a button with nothing to do.
        std::optional<Command> command;
    };

    KeyedToolBar(const QString& objectName, const QList<Entry>& entries, QWidget* parent = nullptr);

    // Gives the button keyed `ownerKey` a drop-down of `entries` (named "<ownerKey>_menu").
    QMenu* addDropDown(const QString& ownerKey, const QList<Entry>& entries);

    QAction* at(int position) const;
    QAction* action(const QString& key) const;
    int count() const { return int(m_positions.size()); }

    // The command a button or drop-down entry with this key runs (a button first).
    std::optional<Command> commandOf(const QString& key) const;
    // Every button and drop-down entry that runs `command`.
    QList<QAction*> actionsOf(Command command) const;

signals:
    // A button or drop-down entry with a command was clicked.
    void commandTriggered(Command command);

private:
    void bind(QAction* action, const Entry& entry);

    QList<QAction*> m_positions;
    QList<QAction*> m_dropDownEntries;
    QList<std::pair<QAction*, Command>> m_commands;
};

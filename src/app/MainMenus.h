#pragma once
#include <QHash>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// The menu bar of the main window, built from the command table (AppCommands): the slip-mode
// menu DOC and the four main-mode menus with every item, caption, shortcut and name. Items are
// QActions named after the command they stand for; the main window dispatches them.
class MainMenus
{
public:
    explicit MainMenus(QMenuBar* bar);

    QMenu* doc() const { return m_doc; }
    // &File, &Edi, &Option and &Help, in that order.
    const QList<QMenu*>& mainMenus() const { return m_main; }

    QAction* item(const QString& name) const { return m_items.value(name); }
    QStringList itemNames() const { return m_items.keys(); }

private:
    QMenu* menuNamed(QMenuBar* bar, const QString& name);

    QMenu* m_doc = nullptr;
    QList<QMenu*> m_main;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_items;
};

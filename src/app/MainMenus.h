#pragma once
#include "login/Command.h"

#include <QHash>
#include <QList>
#include <QMap>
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

    // The item of a command; nullptr for a command without one.
    QAction* item(Command command) const { return m_items.value(command); }
    // The item named `name` ("xBaru").
    QAction* item(const QString& name) const;
    QList<Command> itemCommands() const { return m_items.keys(); }

    // Shows or hides a menu of the bar. A hidden menu leaves the bar altogether: the bar keeps
    // the Alt+letter of every menu it holds, shown or not, and a hidden "&Help" would make the
    // entry form's "&History Respon" (Alt+H) ambiguous; its items' keys go quiet with it.
    void setMenuShown(QMenu* menu, bool shown);

private:
    QMenu* menuNamed(QMenuBar* bar, const QString& name);

    QMenuBar* m_bar = nullptr;
    // The bar's own menus in their order, shown or not.
    QList<QMenu*> m_barMenus;
    QMenu* m_doc = nullptr;
    QList<QMenu*> m_main;
    QHash<QString, QMenu*> m_menus;
    QMap<Command, QAction*> m_items;
};

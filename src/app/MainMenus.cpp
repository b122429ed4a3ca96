/*
 * Builds the window's menu bar from the AppCommands tables: the menus with no parent are created
 * first in table order, then each command with a menu gets a QAction in that menu, which is stored
 * by command id. Submenus are made on first use through menuNamed, which creates the parent before
 * the child and caches every menu by name in m_menus. setMenuShown rebuilds the bar's action list
 * so that hidden menus leave it.
 */
#include "app/MainMenus.h"

#include "app/AppCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MainMenus::MainMenus(QMenuBar* bar) : m_bar(bar)
{
    // The bar's own menus first, in order; submenus appear where their first item stands.
    for (const AppMenu& m : AppCommands::menus())
        if (m.parent.isEmpty())
            m_barMenus << menuNamed(bar, m.name);
    for (const AppCommand& c : AppCommands::all()) {
        if (c.menu.isEmpty())
            continue;
        // A submenu is created when the first command that names it comes up, so it lands in its
        // parent after the items added before it.
        QMenu* menu = menuNamed(bar, c.menu);
        if (c.separatorBefore)
            menu->addSeparator();
        QAction* a = menu->addAction(c.caption);
        a->setObjectName(c.name);
        if (!c.shortcut.isEmpty())
            a->setShortcut(QKeySequence(c.shortcut));
        m_items.insert(c.id, a);
    }
    // value() yields nullptr for a name that was never made, so these lookups depend on the table
    // listing menus with these names.
    m_doc = m_menus.value(QStringLiteral("xsspcp"));
    for (const char* name : {"mfile", "medi", "moption", "mhelp"})
        m_main << m_menus.value(QString::fromLatin1(name));
}

QAction* MainMenus::item(const QString& name) const
{
    const AppCommand* command = AppCommands::byName(name);
    return command ? item(command->id) : nullptr;
}

QMenu* MainMenus::menuNamed(QMenuBar* bar, const QString& name)
{
    // A menu that already exists is returned at once, so each name is made only once.
    if (QMenu* known = m_menus.value(name))
        return known;
    for (const AppMenu& m : AppCommands::menus()) {
        if (m.name != name)
            continue;
        // The parent is looked up the same way, so a parent the bar does not hold yet is made
        // before its child.
        QMenu* made = m.parent.isEmpty() ? bar->addMenu(m.caption) : menuNamed(bar, m.parent)->addMenu(m.caption);
        made->setObjectName(m.name);
        m_menus.insert(m.name, made);
        return made;
    }
    Q_ASSERT_X(false, "MainMenus", "a command names a menu the table does not list");
    return nullptr;
}

void MainMenus::setMenuShown(QMenu* menu, bool shown)
{
    menu->menuAction()->setVisible(shown);
    // Every bar menu is removed and the visible ones are added back in m_barMenus order, so a menu
    // shown again returns to its own place instead of going to the end.
    for (QMenu* m : std::as_const(m_barMenus))
        m_bar->removeAction(m->menuAction());
    for (QMenu* m : std::as_const(m_barMenus))
        if (m->menuAction()->isVisible())
            m_bar->addAction(m->menuAction());
}

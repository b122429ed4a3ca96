#pragma once
#include <QHash>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// The menu bar of the main window: the slip-mode menu DOC and the four main-mode menus with
// every item, caption, shortcut and name. Items are QActions named after the command they stand
// for; what they do is wired by the main window.
class MainMenus
{
public:
    explicit MainMenus(QMenuBar* bar);

    QMenu* doc() const { return m_doc; }
    // &File, &Edi, &Option and &Help, in that order.
    const QList<QMenu*>& mainMenus() const { return m_main; }

    QAction* item(const QString& name) const { return m_items.value(name); }
    QStringList itemNames() const { return m_items.keys(); }

    // The DOC items whose state follows the editing flag, as (name, enabled while editing).
    static QList<QPair<QString, bool>> editStateItems();

private:
    QAction* add(QMenu* menu, const QString& caption, const QString& shortcut, const QString& name);

    QMenu* m_doc = nullptr;
    QList<QMenu*> m_main;
    QHash<QString, QAction*> m_items;
};

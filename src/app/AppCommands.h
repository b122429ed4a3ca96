#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class MainWindow;

// The one table of the main window's commands. A row says how a command is reached (its menu
// item, the toolbar keys that run it), who may run it (the toolbar button whose state decides
// access), how it follows the editing flag, and what it does. The menus are built from it, the
// toolbars' keys and the menu items are dispatched through it, and SetToolbar enables by it.
// Adding a window is one row (and the function that opens it).
struct AppCommand
{
    // Where a command was started from: some commands end differently from the record toolbar.
    enum class Trigger { Menu, MainToolbar, RecordToolbar };
    // Which toolbar's button decides access; None for a command everyone may run.
    enum class GuardBar { None, Main, Record };
    // How the command's DOC item and record-toolbar button follow the editing flag.
    enum class Editing { Ignored, WhileBrowsing, WhileEditing };

    QString name;     // the menu item's objectName; for a toolbar-only command its key
    QString menu;     // objectName of the menu holding the item; "" for none
    QString caption;  // menu caption
    QString shortcut; // menu shortcut
    bool separatorBefore = false;
    QStringList mainKeys; // main-toolbar buttons and drop-down entries that run it
    QString recordKey;    // the record-toolbar button that runs it
    GuardBar guardBar = GuardBar::None;
    QString guardKey;
    // A refused command from the menu normally says so; a quiet one just does nothing.
    bool quietGuard = false;
    Editing editing = Editing::Ignored;
    std::function<void(MainWindow&, Trigger)> run;
};

// A menu or submenu of the menu bar, in the order they are made.
struct AppMenu
{
    QString name;   // objectName
    QString parent; // "" for a menu of the bar itself
    QString caption;
};

namespace AppCommands {
const QList<AppMenu>& menus();
const QList<AppCommand>& all();
const AppCommand* byName(const QString& name);
const AppCommand* byMainKey(const QString& key);
const AppCommand* byRecordKey(const QString& key);
} // namespace AppCommands

#pragma once
#include "login/Command.h"

#include <QList>
#include <QString>
#include <functional>

class MainWindow;

// The one table of the main window's commands, a row per Command. A row says how the command is
// reached from the menus (its item, caption and key), how it follows the editing flag, and what
// it does. The menus are built from it, menu items and toolbar buttons are dispatched through it
// and SetToolbar enables by it. Which toolbar buttons run a command is fixed with the buttons
// (MainToolbars); who may run it, by Permissions. Adding a window is one row (and the function
// that opens it).
struct AppCommand
{
    // Where a command was started from: some commands end differently from the record toolbar.
    enum class Trigger { Menu, MainToolbar, RecordToolbar };
    // How the command's DOC item and record-toolbar button follow the editing flag.
    enum class Editing { Ignored, WhileBrowsing, WhileEditing };

    Command id = Command::About;
    QString name;    // the menu item's objectName; "" for a command without one
    QString menu;    // objectName of the menu holding the item; "" for none
    QString caption; // menu caption
    // The command's key: the menu item's shortcut, or the button's own for a toolbar-only command.
    // Every button that runs the command names it in its tooltip.
    QString shortcut;
    bool separatorBefore = false;
    QString navigationKey; // what Navigate is given, for a command of the navigation bar
    // A refused command normally says so; a quiet one just does nothing.
    bool quietRefusal = false;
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
// The row of a command; every Command has one.
const AppCommand& row(Command command);
// The row whose menu item is named `name`; nullptr for none.
const AppCommand* byName(const QString& name);
// A button's tooltip with the command's key in front ("[F2] SSPCP Baru"); unchanged when the
// tooltip already names it or the command has no key.
QString toolTipWithKey(const QString& toolTip, const QString& shortcut);
} // namespace AppCommands

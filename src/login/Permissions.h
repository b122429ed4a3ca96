#pragma once
#include "login/Command.h"

#include <QList>
#include <QString>
#include <QStringList>

// What one user may do: the rights of the user's division (USER_LIST.Division), asked by every
// way in to a command -- menu item, key, toolbar button, drop-down entry and command line alike.
// A refused command is refused for the whole login; nothing else ever widens it.
//
//   const Permissions rights = Permissions::forDivision(user.division);
//   if (!rights.allows(Command::BuildOrCancelSlip)) ...
class Permissions
{
public:
    // Nobody has logged in: every command is refused.
    Permissions() = default;

    // The rights of "Administrator", "Checker" or "Maker", the name matched without regard to
    // letter case or surrounding blanks (the users window lets people type it). An Administrator,
    // an empty division and any other name are refused nothing.
    static Permissions forDivision(const QString& division);

    bool allows(Command command) const;
    // The refused commands, in the order of Commands::all().
    QList<Command> refused() const;

    // What a refused command answers, in the window and on the command line.
    static QString refusalMessage();

    // The divisions a user or a service credential may have, as stored.
    static QStringList divisions();
    // One of divisions() matching the text without regard to case or surrounding blanks, ""
    // for anything else.
    static QString canonicalDivision(const QString& text);

private:
    bool m_known = false;
    QList<Command> m_refused;
};

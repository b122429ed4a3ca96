#pragma once
#include <QString>
#include <QStringList>

// Which toolbar commands a division loses at login. Keys are those of the main toolbar and of
// the record toolbar. Divisions are matched without regard to letter case or surrounding blanks
// (the users window lets people type the division); an empty or unknown division loses nothing.
struct RoleRules
{
    static QStringList disabledMainKeys(const QString& division);
    static QStringList disabledEntryKeys(const QString& division);
};

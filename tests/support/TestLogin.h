#pragma once
#include <QString>

class Database;

// The Administrator a test's pabeka-cli runs log in as, the way a branch's script would: the
// test runners (ToolRunner, ChildProcess) hand its name and password to every child through
// PABEKA_USER and PABEKA_PASSWORD. A data folder made by `pabeka-cli init` gets it with
// `--admin-password` password() (the default Administrator name is user()); a TestSession gets it
// from addAdministrator().
namespace TestLogin {
inline QString user()
{
    return QStringLiteral("admin");
}
inline QString password()
{
    return QStringLiteral("Sandi-Uji-Admin");
}
// Adds an active user whose password is hashed at the library's lowest cost, so a child's login
// stays quick; returns its User_id.
QString addUser(Database& db, const QString& name, const QString& password, const QString& division);
} // namespace TestLogin

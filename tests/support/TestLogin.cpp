/*
 * Inserts an active test user straight into USER_LIST with a hashed password and returns the new
 * row's id as text.
 */
#include "support/TestLogin.h"

#include "db/Database.h"
#include "login/PasswordHash.h"

#include <QDateTime>

namespace TestLogin {

QString addUser(Database& db, const QString& name, const QString& password, const QString& division)
{
    // Set before hashing, so the hash below is made at the lowest cost.
    PasswordHash::setCost(PasswordHash::Cost::Minimum);
    if (!db.exec(QStringLiteral("INSERT INTO USER_LIST (UserName, Password, Full_name, Division, Created_date, "
                                "is_active) VALUES (?, ?, ?, ?, ?, -1)"),
                 {name, PasswordHash::hash(password), name, division,
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}))
        return {};
    // An empty string means the insert failed.
    return QString::number(db.lastInsertRowId());
}

} // namespace TestLogin

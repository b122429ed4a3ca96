#pragma once
#include <QString>

class Database;

// Key-value settings of table SETTING. Every key the program uses ships with a row; an update
// of a key without a row creates nothing (a mistyped key must not grow the table).
class Settings
{
public:
    explicit Settings(Database& db) : m_db(db) {}

    // "" when the key has no row or its value is NULL.
    QString value(const QString& settingId) const;
    // False when the key has no row or the update failed.
    bool setValue(const QString& settingId, const QString& value);

    // Full name of a user by id, "" when unknown.
    QString userFullName(const QString& userId) const;

private:
    Database& m_db;
};

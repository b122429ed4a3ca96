#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "db/Database.h"
struct sqlite3_stmt;

// A prepared statement, finalized when it goes out of scope. Parameters are bound by position
// (1-based, in the order of the "?" marks) or all at once. After a failed prepare ok() is false
// and every further call is a harmless no-op.
class Statement
{
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr && m_error.isEmpty(); }
    QString error() const { return m_error; }

    Statement& bind(int position, const QVariant& value);
    Statement& bindAll(const QVariantList& values);

    // Steps once; true while a row is available. False at the end or on error (see error()).
    bool next();
    // Steps to completion, for statements that return no rows. True on success.
    bool exec();
    // Rewinds for another run with new bindings.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString& name) const;
    QVariant value(int column) const;
    QVariant value(const QString& name) const;
    QString text(int column) const { return Database::toText(value(column)); }

private:
    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_error;
};

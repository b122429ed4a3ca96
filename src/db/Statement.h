#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "db/Database.h"

#include <memory>

class DbCursor;

// A prepared statement, finalized when it goes out of scope. Parameters are bound by position
// (1-based, in the order of the "?" marks) or all at once. After a failed prepare ok() is false
// and every further call is a harmless no-op. The file checks the statement when it is made; a
// server only when it first runs, so there a mistake shows in next() or exec(). Column names
// and counts are known once next() has been called.
class Statement
{
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_cursor != nullptr && m_error.isEmpty(); }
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
    // Database::toText(value(column)), read without a QVariant where the engine allows.
    QString text(int column) const;
    bool isNull(int column) const;
    // The column's text as UTF-8 without a copy, valid until the next step or reset; empty for
    // null. False when the value is not held as text: read text() then.
    bool utf8(int column, QByteArrayView* bytes) const;

private:
    bool failed();

    Database& m_db;
    std::unique_ptr<DbCursor> m_cursor;
    QString m_error;
};

#pragma once
#include "db/Database.h"
#include "db/SqlDialect.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// What an engine behind Database has to offer. Database, Statement and Transaction are the
// program's one interface; a driver is chosen when the database is opened and never seen by
// callers. Both drivers take and give values with the same conventions (see Database).

// The failure of one engine call: its text and the kind callers tell apart.
struct DbError
{
    QString message;
    Database::Failure failure = Database::Failure::Other;
};

// What a bound value is, for the conventions both drivers keep: yes/no as -1/0, dates as
// "yyyy-MM-dd", date-times as "yyyy-MM-dd HH:mm:ss".
enum class ValueKind { Null, Bool, Integer, Double, Date, DateTime, Bytes, Text };
ValueKind kindOf(const QVariant& value);

// One statement of a driver: bound values, then rows.
class DbCursor
{
public:
    enum class Step { Row, Done, Failed };

    virtual ~DbCursor() = default;
    // False (with error()) when the value cannot be bound.
    virtual bool bind(int position, const QVariant& value) = 0;
    virtual Step step() = 0;
    virtual void reset() = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QVariant value(int column) const = 0;
    // Database::toText(value(column)), without a QVariant for a text: a long read of text
    // columns spent much of its time making them.
    QString text(int column) const
    {
        QByteArrayView bytes;
        if (utf8(column, &bytes))
            return bytes.isNull() ? QString() : QString::fromUtf8(bytes);
        return Database::toText(value(column));
    }
    virtual bool isNull(int column) const { return value(column).isNull(); }
    // The column's text as the engine holds it (UTF-8), valid until the next step; a null view
    // for null. False when the value is not held as text (a number, bytes).
    virtual bool utf8(int column, QByteArrayView* bytes) const = 0;
    virtual DbError error() const = 0;
};

class DbDriver
{
public:
    virtual ~DbDriver() = default;
    virtual const SqlDialect& dialect() const = 0;
    // Null with *error set when the statement cannot be prepared.
    virtual std::unique_ptr<DbCursor> prepare(const QString& sql, DbError* error) = 0;
    virtual bool execScript(const QString& sql, DbError* error) = 0;
    virtual qint64 lastInsertRowId() = 0;
    virtual int changes() const = 0;
    virtual bool inTransaction() const = 0;
    virtual void setBusyTimeout(int milliseconds) = 0;
    // See Database::readOwnFile. A server has no file of its own here.
    virtual bool readOwnFile(Database::OwnFile, const Database::PieceSink&, QString* error)
    {
        *error = QStringLiteral("database server tidak mempunyai file di komputer ini");
        return false;
    }
};

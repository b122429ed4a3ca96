#pragma once
#include <QString>
#include <QStringList>

// The SQL that differs between the two engines, in one place. Callers that need one of these
// spellings ask the open database for its dialect (Database::dialect()) instead of writing
// either engine's form themselves; everything else is written once, in the SQL both accept.
class SqlDialect
{
public:
    enum class Engine { SqlCipher, PostgreSql };

    explicit SqlDialect(Engine engine) : m_engine(engine) {}
    Engine engine() const { return m_engine; }

    // A savepoint outside a transaction starts one on the file engine; the server refuses it,
    // so there the outermost unit of work always opens with BEGIN.
    bool savepointNeedsTransaction() const { return m_engine == Engine::PostgreSql; }
    // Starts the outermost unit of work. `lockNow`: take the file's write lock at once; the server
    // locks rows as they are touched and has no such lock.
    QString begin(bool lockNow) const;

    // A table or column name as both engines take it quoted ("name", a quote inside doubled).
    static QString quotedName(const QString& name);
    // Each of `names` quoted as above.
    static QStringList quotedNames(const QStringList& names);

    // Inserts a row, or replaces the row that has the same `key` (a primary key or unique index).
    QString insertOrReplace(const QString& table, const QStringList& columns, const QStringList& key) const;
    // Inserts a row unless a row with the same `key` is there; that row stays as it is.
    QString insertOrKeep(const QString& table, const QStringList& columns, const QStringList& key) const;

    // Appended to a SELECT of rows the unit of work goes on to change on what it read (a counter,
    // a status): on the server the rows stay locked to other connections until the unit ends. The
    // file engine needs nothing here; there the unit takes the file's write lock at its start
    // (Transaction::Lock::Now), which keeps every other process out.
    QString lockRows() const;

    // Run first in a unit of work that only reads, so that everything it reads is one moment's
    // state while other connections go on writing. The file engine's read transaction already
    // keeps to the moment of its first read: "" there.
    QString readOnlySnapshot() const;

    // A lock one connection holds until it lets go or goes away, for work only one workstation
    // may do at a time (the key names the work): a statement whose one value is 1 when the lock
    // was taken, 0 when another connection holds it, and the statement that lets go of it. "" on the file engine, which
    // has no such lock.
    QString tryHoldLock(qint64 key) const;
    QString releaseLock(qint64 key) const;

    // Case-insensitive LIKE: the file engine's LIKE already ignores the case of ASCII letters.
    QString likeIgnoringCase() const;

    // The names of the tables of the open database (a column "name"), and the columns of one
    // existing table in table order (a column "name"; statement arguments cannot name a table on
    // the file engine, so the caller checks the name against tablesQuery() first). The server's
    // tables carry a `rowid` column the code addresses rows by, where the file engine has one
    // built in; it is not listed, so both engines list the same columns.
    QString tablesQuery() const;
    QString columnsQuery(const QString& table) const;

    // The number of the schema layout a database records, read and written.
    QString readSchemaVersion() const;
    QString writeSchemaVersion(int version) const;

    // Current local date and time as "yyyy-MM-dd HH:mm:ss".
    QString localDateTimeNow() const;

    // `expression` matches the whole-text pattern `glob` (? one character, * any run, [..] one
    // of a set), case-sensitively.
    QString glob(const QString& expression, const QString& glob) const;
    // The ISO date ("yyyy-MM-dd", a time may follow) of `expression` as "yyyyMMdd"; NULL when
    // the text does not start with such a date.
    QString compactDate(const QString& expression) const;
    // `a` equals `b`, two NULLs counting as equal.
    QString sameValue(const QString& a, const QString& b) const;

    // Staging tables: temporary tables of the connection that carry a stored table's name and
    // columns and are found before it. temporaryTableQuery() gives a row when the connection has
    // made the temporary table named by its one argument; temporaryCopyQuery() gives the statement
    // that makes it from the stored table named by its one argument, no row when there is none.
    QString temporaryTableQuery() const;
    QString temporaryCopyQuery() const;
    QString createTemporaryIndex(const QString& name, const QString& table, const QString& column) const;

private:
    Engine m_engine;
};

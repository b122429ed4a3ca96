#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <utility>

class DbDriver;
class SqlDialect;

// The one database connection of a process (tests may hold several): the encrypted SQLCipher
// file of the data folder, or a database on a PostgreSQL server shared by several workstations.
// The object owns the connection and closes it on destruction; it is neither copied nor moved.
// Statements are written once for both (see SqlDialect for the few spellings that differ).
//
// Values always travel as bound parameters: QString -> TEXT, integers -> INTEGER, double -> REAL,
// bool -> -1/0 (the yes/no convention of the schema), QDate -> "yyyy-MM-dd",
// QDateTime -> "yyyy-MM-dd HH:mm:ss", a null QVariant -> NULL.
//
// Errors come back as false / empty results; lastError() holds the engine's text and
// lastFailure() the kind of failure callers must tell apart. The key is never part of any message.
//
// Several processes may share one file (a second program on the same data folder): a statement
// that meets another process's write lock waits up to busyTimeout() for it before it fails
// with Failure::Locked. On the server the same timeout bounds the wait for a row another
// connection holds.
class Database
{
public:
    enum class OpenMode { ExistingOnly, CreateIfMissing };

    // Why a statement failed, where it matters to the caller: another process kept the write
    // lock past the busy timeout, the disk is full, the file cannot be written, a uniqueness rule
    // refused the row, or anything else.
    enum class Failure { None, Locked, DiskFull, ReadOnly, Unique, Other };

    // libpq connection keywords and values (host, port, dbname, user, sslmode, passfile, ...).
    using ServerParams = QList<std::pair<QString, QString>>;

    static constexpr int kBusyTimeoutMs = 5000;

    // The files of an open database file: the file itself and its write-ahead log.
    enum class OwnFile { Main, Log };
    // Takes the next piece of a file's bytes; false stops the reading.
    using PieceSink = std::function<bool(QByteArrayView)>;

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens and keys the file, then proves the key by reading the schema: a wrong key or a file
    // that is not a database fails here, not at some later query. An existing file must also be
    // writable (with its folder) and hold tables: a read-only, empty (0 bytes) or table-less file
    // is refused with one clear reason before anything is written to it or beside it.
    bool open(const QString& path, const QString& key, OpenMode mode = OpenMode::ExistingOnly);
    // Connects to a database on a server. A "dbname" value may be a whole connection string.
    // ExistingOnly refuses a database that holds no slip table yet (not made by `pabeka-cli
    // init`). The message of a failed connection never carries the password.
    bool openServer(const ServerParams& params, OpenMode mode = OpenMode::ExistingOnly);
    void close();
    bool isOpen() const { return m_driver != nullptr; }
    bool isServer() const;
    // The file's path; "" on a server.
    QString path() const { return m_path; }
    // The open engine's spellings; those of the file while nothing is open.
    const SqlDialect& dialect() const;
    QString lastError() const { return m_lastError; }
    Failure lastFailure() const { return m_lastFailure; }
    // The last failure as one sentence for the user (Indonesian): the plain reason for a locked,
    // full or read-only database, the engine's text otherwise.
    QString lastFailureText() const;

    void setBusyTimeout(int milliseconds);
    int busyTimeout() const { return m_busyTimeoutMs; }

    // Runs one statement to completion. False on failure; the failure is logged.
    bool exec(const QString& sql, const QVariantList& params = {});
    // Runs several statements without parameters (schema and seed scripts).
    bool execScript(const QString& sql);

    // First column of the first row; a null QVariant when there is no row or the query fails.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // The single-value lookup: the first row's first column as text; "" when the query fails,
    // returns no row or the value is NULL. Never shows anything; failures are logged.
    QString lookup(const QString& sql, const QVariantList& params = {});

    qint64 lastInsertRowId() const;
    int changes() const;
    // True while a transaction (or savepoint) is open. Some failures (a full disk, an I/O error)
    // make the engine roll back the whole transaction by itself; work that runs many statements in
    // one transaction checks this after a failure instead of carrying on outside it.
    bool inTransaction() const;

    // Hands the bytes of the open file (or of its log; none when there is no log) to `sink`, a
    // piece at a time, as they lie on the disk, read through the handle the connection already
    // holds. Nothing of this process may open the database file beside the connection, not even
    // to read it: the engine's locks are POSIX record locks, which belong to the process and the
    // file, and closing any other handle of the file drops them all. Another program would then
    // believe it has the file alone and fold the log away under this connection, losing what it
    // writes next. False with *error on a server, or when the file cannot be read.
    bool readOwnFile(OwnFile which, const PieceSink& sink, QString* error);

    bool hasTable(const QString& table);
    // The table's columns in table order.
    QStringList columns(const QString& table);
    QStringList tables();

    // The number of the layout the database records (see SchemaVersion in setup); 0 when none.
    int schemaVersion();
    bool setSchemaVersion(int version);

    // Text form of a value read from the database, as the lookups return it. Inline, so readers
    // of files that only need this form do not stand on the engine.
    static QString toText(const QVariant& value)
    {
        if (!value.isValid() || value.isNull())
            return {};
        switch (value.typeId()) {
        case QMetaType::Double: {
            const double d = value.toDouble();
            // Whole amounts read back as "150000", not "150000.0" or "1.5e+05".
            if (d == static_cast<double>(static_cast<qint64>(d)))
                return QString::number(static_cast<qint64>(d));
            return QString::number(d, 'g', 15);
        }
        case QMetaType::QByteArray:
            return QString::fromUtf8(value.toByteArray());
        default:
            return value.toString();
        }
    }

private:
    friend class Statement;
    friend class Transaction;
    void setError(const QString& message, Failure failure);
    bool refuseOpen(const QString& message, Failure failure = Failure::Other);
    DbDriver* driver() const { return m_driver.get(); }

    std::unique_ptr<DbDriver> m_driver;
    QString m_path;
    QString m_lastError;
    Failure m_lastFailure = Failure::None;
    int m_busyTimeoutMs = kBusyTimeoutMs;
};

#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct sqlite3;

// The one SQLCipher connection of a process (tests may hold several). The object owns the
// handle and closes it on destruction; it is neither copied nor moved.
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
// with Failure::Locked.
class Database
{
public:
    enum class OpenMode { ExistingOnly, CreateIfMissing };

    // Why a statement failed, where it matters to the caller: another process kept the write
    // lock past the busy timeout, the disk is full, the file cannot be written, or anything else.
    enum class Failure { None, Locked, DiskFull, ReadOnly, Other };

    static constexpr int kBusyTimeoutMs = 5000;

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens and keys the file, then proves the key by reading the schema: a wrong key or a file
    // that is not a database fails here, not at some later query. An existing file must also be
    // writable (with its folder) and hold tables: a read-only, empty (0 bytes) or table-less file
    // is refused with one clear reason before anything is written to it or beside it.
    bool open(const QString& path, const QString& key, OpenMode mode = OpenMode::ExistingOnly);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    QString lastError() const { return m_lastError; }
    Failure lastFailure() const { return m_lastFailure; }
    // The last failure as one sentence for the user (Indonesian): the plain reason for a locked,
    // full or read-only database, the engine's text otherwise.
    QString lastFailureText() const;
    sqlite3* handle() const { return m_db; }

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

    bool hasTable(const QString& table);
    QStringList columns(const QString& table);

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
    // Records the failure of the last engine call (its extended result code).
    void setError(const QString& message, int resultCode);
    bool refuseOpen(const QString& message, Failure failure = Failure::Other);

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_lastError;
    Failure m_lastFailure = Failure::None;
    int m_busyTimeoutMs = kBusyTimeoutMs;
};

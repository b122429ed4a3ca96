/*
 * Puts SQLCipher's sqlite3 C API behind DbDriver. open creates the handle and keys it. prepare
 * wraps each compiled statement in a SqlCipherCursor, which binds QVariants, steps rows and reads
 * cells back as qlonglong, double, QString or QByteArray. errorOf turns engine result codes into
 * Database::Failure kinds for both the driver and its cursors. readOwnFile streams the database
 * file or its journal to a sink, reading through the engine's own file handle.
 */
#include "db/SqlCipherDriver.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <sqlcipher/sqlite3.h>
#include <vector>

namespace {
// The given message wins when it is not empty; otherwise the engine's last message is used. The
// extended code is masked to its primary code, so for example SQLITE_BUSY_SNAPSHOT still counts as
// Locked.
DbError errorOf(sqlite3* db, const QString& message = {})
{
    DbError e;
    e.message = message.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : message;
    switch (sqlite3_extended_errcode(db) & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        e.failure = Database::Failure::Locked;
        break;
    case SQLITE_FULL:
        e.failure = Database::Failure::DiskFull;
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        e.failure = Database::Failure::ReadOnly;
        break;
    case SQLITE_CONSTRAINT:
        // Only unique and primary-key violations count as Unique; NOT NULL, CHECK and foreign-key
        // failures fall to Other.
        e.failure = sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_UNIQUE ||
                            sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_PRIMARYKEY
                        ? Database::Failure::Unique
                        : Database::Failure::Other;
        break;
    default:
        e.failure = Database::Failure::Other;
        break;
    }
    return e;
}

// Owns the compiled statement and finalizes it on destruction; the connection handle is borrowed
// to read error messages. It also keeps the text buffers that SQLITE_STATIC bindings point into.
class SqlCipherCursor : public DbCursor
{
public:
    SqlCipherCursor(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    ~SqlCipherCursor() override { sqlite3_finalize(m_stmt); }

    bool bind(int position, const QVariant& v) override
    {
        int rc = SQLITE_OK;
        switch (kindOf(v)) {
        case ValueKind::Null:
            rc = sqlite3_bind_null(m_stmt, position);
            break;
        case ValueKind::Bool:
            // A true value therefore reads back as the integer -1.
            rc = sqlite3_bind_int(m_stmt, position, v.toBool() ? -1 : 0);
            break;
        case ValueKind::Integer:
            rc = sqlite3_bind_int64(m_stmt, position, v.toLongLong());
            break;
        case ValueKind::Double:
            rc = sqlite3_bind_double(m_stmt, position, v.toDouble());
            break;
        case ValueKind::Date:
            // The ISO date text is a temporary, so SQLITE_TRANSIENT makes the engine copy it
            // before the temporary is destroyed.
            rc = sqlite3_bind_text16(m_stmt, position, v.toDate().toString(Qt::ISODate).utf16(), -1, SQLITE_TRANSIENT);
            break;
        case ValueKind::DateTime:
            // The text has seconds, a space as separator and no time zone; it is copied for the
            // same reason as dates.
            rc = sqlite3_bind_text16(m_stmt, position,
                                     v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).utf16(), -1,
                                     SQLITE_TRANSIENT);
            break;
        case ValueKind::Bytes: {
            const QByteArray b = v.toByteArray();
            // b is local to this case, so the blob must be copied.
            rc = sqlite3_bind_blob(m_stmt, position, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case ValueKind::Text: {
            // The file keeps UTF-8: the text is written in it once, into a buffer of this position
            // that lives as long as the binding, so the engine neither converts nor copies it.
            const QByteArray& utf8 =
                textBuffer(position, v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData())
                                                                      : v.toString());
            // SQLITE_STATIC is valid only because the buffer in m_texts outlives the binding and
            // is rewritten only when this same position is bound again.
            rc = sqlite3_bind_text(m_stmt, position, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC);
            break;
        }
        }
        // The failure is kept for error(); the caller sees only false.
        if (rc != SQLITE_OK) {
            m_error = errorOf(m_db);
            return false;
        }
        return true;
    }

    Step step() override
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return Step::Row;
        if (rc == SQLITE_DONE)
            return Step::Done;
        // Any result other than a row or done, such as busy or a constraint failure, is captured
        // here for error().
        m_error = errorOf(m_db);
        return Step::Failed;
    }

    void reset() override
    {
        // Resetting alone keeps the old bound values, so clearing the bindings makes every
        // parameter null for the next run unless it is bound again.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

    int columnCount() const override { return sqlite3_column_count(m_stmt); }
    QString columnName(int column) const override { return QString::fromUtf8(sqlite3_column_name(m_stmt, column)); }

    // The cells are read through their values: each sqlite3_column_*() call does the bookkeeping
    // of an engine call, which a long read felt. A connection is used by one thread at a time,
    // so the values need no protection.
    QVariant value(int column) const override
    {
        // The variant type follows the type stored in each cell, not the column's declared type;
        // NULL or any other type gives an invalid QVariant.
        sqlite3_value* cell = sqlite3_column_value(m_stmt, column);
        switch (sqlite3_value_type(cell)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_value_int64(cell)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_value_double(cell));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
            return QVariant(QString::fromUtf8(text, sqlite3_value_bytes(cell)));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_value_blob(cell));
            return QVariant(QByteArray(data, sqlite3_value_bytes(cell)));
        }
        default:
            return {};
        }
    }

    bool isNull(int column) const override
    {
        return sqlite3_value_type(sqlite3_column_value(m_stmt, column)) == SQLITE_NULL;
    }

    // Returns a view straight into the engine's text with no copy; it stays valid only until the
    // next step or reset. NULL gives an empty view and true. Integers, floats and blobs give
    // false, so the caller must fall back to value().
    bool utf8(int column, QByteArrayView* bytes) const override
    {
        sqlite3_value* cell = sqlite3_column_value(m_stmt, column);
        switch (sqlite3_value_type(cell)) {
        case SQLITE_NULL:
            *bytes = {};
            return true;
        case SQLITE_TEXT:
            *bytes = QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(cell)), sqlite3_value_bytes(cell));
            return true;
        default:
            return false;
        }
    }

    DbError error() const override { return m_error; }

private:
    // `text` as UTF-8 in the buffer of `position`, reused from one binding to the next.
    const QByteArray& textBuffer(int position, const QString& text)
    {
        // Bind positions start at 1, so the vector grows to position + 1 and index 0 stays unused.
        if (m_texts.size() <= static_cast<size_t>(position))
            m_texts.resize(static_cast<size_t>(position) + 1);
        QByteArray& buffer = m_texts[static_cast<size_t>(position)];
        const qsizetype length = text.size();
        const auto* units = reinterpret_cast<const char16_t*>(text.constData());
        qsizetype i = 0;
        buffer.resize(length);
        char* out = buffer.data();
        // ASCII fast path: code units below 0x80 are copied one byte each. For "ABC" the three
        // bytes are written in place and no toUtf8 is needed.
        for (; i < length && units[i] < 0x80; ++i)
            out[i] = static_cast<char>(units[i]);
        // The first non-ASCII unit, such as "é", drops the partial copy, and the whole text is
        // re-encoded into the same buffer slot.
        if (i < length)
            buffer = text.toUtf8();
        return buffer;
    }

    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
    DbError m_error;
    std::vector<QByteArray> m_texts; // the bound texts, by position
};
} // namespace

std::unique_ptr<SqlCipherDriver> SqlCipherDriver::open(const QString& path, const QByteArray& key, bool create,
                                                       int busyTimeoutMs, DbError* error)
{
    // A connection is used by one thread at a time (a Database is never shared by two at once):
    // the engine need not lock it for every call (each cell read of a long list took and
    // released a lock).
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = path.toUtf8();
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file fails here rather than being created.
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // When even allocation failed, db stays null, so the message comes from the result code;
        // sqlite3_close on null does nothing.
        error->message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        error->failure = Database::Failure::Other;
        sqlite3_close(db);
        return nullptr;
    }
    // The key is applied before any statement touches the file.
    sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return std::unique_ptr<SqlCipherDriver>(new SqlCipherDriver(db));
}

SqlCipherDriver::~SqlCipherDriver()
{
    // The _v2 close defers the release until every cursor still alive has finalized its statement.
    sqlite3_close_v2(m_db);
}

std::unique_ptr<DbCursor> SqlCipherDriver::prepare(const QString& sql, DbError* error)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement in the text is compiled, and any text after it is ignored;
    // multi-statement scripts go through execScript.
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK) {
        *error = errorOf(m_db);
        return nullptr;
    }
    return std::make_unique<SqlCipherCursor>(m_db, stmt);
}

bool SqlCipherDriver::execScript(const QString& sql, DbError* error)
{
    char* err = nullptr;
    const QByteArray text = sql.toUtf8();
    // Runs each statement in turn and stops at the first failure; statements run before it stay
    // applied unless an enclosing transaction is rolled back. "?" stands in when the engine gave
    // no message.
    if (sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        *error = errorOf(m_db, QString::fromUtf8(err ? err : "?"));
        sqlite3_free(err);
        return false;
    }
    return true;
}

qint64 SqlCipherDriver::lastInsertRowId()
{
    return sqlite3_last_insert_rowid(m_db);
}

int SqlCipherDriver::changes() const
{
    // Rows changed by the most recent INSERT, UPDATE or DELETE on this connection.
    return sqlite3_changes(m_db);
}

bool SqlCipherDriver::inTransaction() const
{
    // Autocommit is off only while a BEGIN is open.
    return sqlite3_get_autocommit(m_db) == 0;
}

void SqlCipherDriver::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(m_db, milliseconds);
}

bool SqlCipherDriver::readOwnFile(Database::OwnFile which, const Database::PieceSink& sink, QString* error)
{
    sqlite3_file* file = nullptr;
    // Main asks for the database file; any other value asks for its journal.
    const int op = which == Database::OwnFile::Main ? SQLITE_FCNTL_FILE_POINTER : SQLITE_FCNTL_JOURNAL_POINTER;
    if (sqlite3_file_control(m_db, "main", op, &file) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return false;
    }
    // A log that was never opened holds nothing.
    if (!file || !file->pMethods)
        return which == Database::OwnFile::Log;
    sqlite3_int64 size = 0;
    // The size and the bytes come through the file's own methods, below the engine's page layer,
    // so they are the file as it is stored.
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) {
        *error = QStringLiteral("ukuran file database tidak dapat dibaca");
        return false;
    }
    // Pieces are 1 MiB and the buffer is reused. A 2.5 MiB file is sent as 1 MiB, 1 MiB and 0.5
    // MiB pieces, read at offsets 0, 1 MiB and 2 MiB.
    constexpr sqlite3_int64 kPiece = 1 << 20;
    QByteArray piece;
    for (sqlite3_int64 offset = 0; offset < size; offset += kPiece) {
        const int length = static_cast<int>(std::min(kPiece, size - offset));
        piece.resize(length);
        if (file->pMethods->xRead(file, piece.data(), length, offset) != SQLITE_OK) {
            *error = QStringLiteral("file database tidak dapat dibaca pada byte %1").arg(offset);
            return false;
        }
        // A sink that returns false stops the copy, and *error is left as it was.
        if (!sink(piece))
            return false;
    }
    return true;
}

bool SqlCipherDriver::isReadOnly() const
{
    // The engine answers -1 when there is no "main" database, and that counts as not read-only
    // here.
    return sqlite3_db_readonly(m_db, "main") == 1;
}
